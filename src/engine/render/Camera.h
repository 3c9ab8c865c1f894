#pragma once

#include <array>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, Color = 2, SolidColor = 2, Depth = 3, Nothing = 4 };
BOOST_DESCRIBE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

// A view of the world. Nothing is drawn; what a camera sees is maths: its matrices, the conversions
// between world, viewport and screen, its frustum, and the callbacks of the render phase.
//
// Conventions: the camera looks along its object's +z; camera space looks down -z (the world-to-camera
// matrix flips z) and the projection is OpenGL-style, clip depth -1 at the near plane and 1 at the far.
// Viewport points run from (0, 0) bottom-left to (1, 1) top-right with z the distance in front of the
// camera; screen points are pixels of the camera's pixel rect. The object's scale plays no part.
//
// Each frame's render phase goes through the enabled cameras in depth order (equal depths in the order
// they were made) and calls OnPreCull, then OnPostRender, on the scripts of each camera's object, then
// hands the image to the object's image effects (IRenderImageReceiver).
class Camera : public Behaviour {
    ENGINE_COMPONENT_DECLARED(Camera)
public:
    // The first enabled camera tagged "MainCamera" (in the order cameras were made), or null.
    static Camera* main();
    // The camera whose callbacks are running, or null outside the render phase.
    static Camera* current();
    // The enabled cameras on active objects, in the order they were made.
    static std::vector<Camera*> allCameras();
    static int32_t allCamerasCount();

    // Vertical, in degrees, kept within 0.00001..179.
    float fieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float d) { m_NearClipPlane = d; }
    float farClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float d) { m_FarClipPlane = d; }
    bool orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool value) { m_Orthographic = value; }
    // Half the view's height in world units, for orthographic cameras.
    float orthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    // Width over height: the pixel rect's unless set. A degenerate pixel rect answers 1.
    float aspect() const;
    void SetAspect(float value);
    void ResetAspect() { aspectSet_ = false; }
    float depth() const { return m_Depth; }
    void SetDepth(float d) { m_Depth = d; }
    int32_t cullingMask() const { return m_CullingMask; }
    void SetCullingMask(int32_t mask) { m_CullingMask = mask; }
    CameraClearFlags clearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    Color backgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const Color& c) { m_BackgroundColor = c; }

    // The normalised viewport rect: the part of the target the camera draws to.
    Rect rect() const { return m_Rect; }
    void SetRect(const Rect& r) { m_Rect = r; }
    // The viewport rect in pixels of the target (the render texture, else the screen).
    Rect pixelRect() const;
    void SetPixelRect(const Rect& r);
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;
    RenderTexture* targetTexture() const { return m_TargetTexture.get(); }
    void SetTargetTexture(RenderTexture* texture) { m_TargetTexture = Ptr<RenderTexture>(texture); }

    // World to camera space, following the transform until set; ResetWorldToCameraMatrix follows again.
    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m);
    void ResetWorldToCameraMatrix() { viewSet_ = false; }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    // Camera to clip space, following field of view, aspect, clip planes and the orthographic settings
    // until set; ResetProjectionMatrix follows them again.
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() { projectionSet_ = false; }
    // What culling uses: projection x world-to-camera unless set.
    Matrix4x4 cullingMatrix() const;
    void SetCullingMatrix(const Matrix4x4& m);
    void ResetCullingMatrix() { cullingSet_ = false; }
    // A projection whose near plane is the given camera-space plane (x, y, z: normal; w: distance), for
    // reflections and refractions that must clip at a surface.
    Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    // The point at viewport (x, y) that lies position.z in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    // From the near plane through the point (z is ignored).
    Ray ViewportPointToRay(const Vector3& position) const;
    Ray ScreenPointToRay(const Vector3& position) const;

    // Renders now, even while the camera is disabled: OnPreCull and OnPostRender of the enabled scripts
    // on its object.
    void Render();
    // What the explicit renders did, for headless observers: how many ran and the size of the target the
    // last one drew into (0 x 0 for the screen).
    int32_t renderCalls() const { return renderCalls_; }
    int32_t lastRenderWidth() const { return lastRenderWidth_; }
    int32_t lastRenderHeight() const { return lastRenderHeight_; }

    // Where a plane facing the camera lies `distance` in front of it (a camera-space canvas): its centre,
    // its rotation and the world size of one pixel there. False when it cannot be placed.
    bool GetPlaneAtDistance(float distance, Vector3& position, Quaternion& rotation,
                            float& worldUnitsPerPixel) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    float m_FieldOfView = 60.0f;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_Depth = 0.0f;
    int32_t m_CullingMask = -1;
    CameraClearFlags m_ClearFlags = CameraClearFlags::Skybox;
    Color m_BackgroundColor = Color(0.19215687f, 0.3019608f, 0.4745098f, 0.0f);
    Rect m_Rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    Ptr<RenderTexture> m_TargetTexture;

    BOOST_DESCRIBE_CLASS(Camera, (Behaviour), (),
                         (m_FieldOfView, m_NearClipPlane, m_FarClipPlane, m_Orthographic, m_OrthographicSize,
                          m_Depth, m_CullingMask, m_ClearFlags, m_BackgroundColor, m_Rect, m_TargetTexture),
                         ())

private:
    friend class CameraRegistry;
    // Points of camera space seen at normalised device (x, y), on the clip depths -1 (near) and 0.
    bool ViewLine(float ndcX, float ndcY, Vector3& nearPoint, Vector3& farPoint) const;
    void RunRenderCallbacks();
    void RunImageEffects();

    int32_t renderCalls_ = 0;
    int32_t lastRenderWidth_ = 0;
    int32_t lastRenderHeight_ = 0;
    uint32_t serial_ = 0;  // order of first enabling, for main() and the render order
    bool aspectSet_ = false;
    float aspect_ = 1.0f;
    bool viewSet_ = false;
    Matrix4x4 view_;
    bool projectionSet_ = false;
    Matrix4x4 projection_;
    bool cullingSet_ = false;
    Matrix4x4 culling_;
};

// The six planes of the camera's view (projection x world-to-camera) in the order left, right, bottom,
// top, near, far, their normals pointing inwards.
std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);

// Registers Camera by type name.
void RegisterCameraTypes();

}  // namespace engine
