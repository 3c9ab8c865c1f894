/*
 * Checks a Camera against view geometry worked out by hand, and checks when and in what order
 * cameras render. The geometry tests place a camera, map points between world, viewport and
 * screen, and compare the results with Near or by mapping them back. The rendering tests hang
 * probe components on objects, run a frame with Step or a single camera with Render, and compare
 * the text the probes added to g_renders. That log and the Screen state are shared by the tests,
 * so the fixture resets both before a test starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WillRenderObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Entries in the order the callbacks ran, each as object name, callback and current camera joined
// by colons, such as "front:OnPreCull:front". Tests that look at several frames clear it in
// between, so that each comparison covers one frame only.
std::vector<std::string> g_renders;

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    // The tolerance bounds the length of the difference, not each component on its own. Screen
    // points therefore need a larger eps than viewport points, since their values run into the
    // thousands.
    if ((a - b).magnitude() <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Records the render callbacks with the camera that Camera::current() names meanwhile.
class RenderProbe : public MonoBehaviour {
    ENGINE_COMPONENT(RenderProbe)
public:
    // Set by a test to make the probe destroy the Camera on its own object in the middle of that
    // camera's turn.
    bool destroyCamera = false;
    void OnPreCull() override {
        // Written before the destruction, while the camera still exists to be named in the entry.
        Write("OnPreCull");
        if (destroyCamera) Object::DestroyImmediate(GetComponent<Camera>());
    }
    void OnPostRender() override { Write("OnPostRender"); }

private:
    void Write(const char* what) {
        // Null outside a camera's turn, which the entry shows as "none" instead of reading a name
        // through a null pointer.
        Camera* cur = Camera::current();
        g_renders.push_back(name() + ":" + what + ":" + (cur != nullptr ? cur->name() : "none"));
    }
};

// Registered while enabled; records the camera about to draw its object.
class WillRenderProbe : public MonoBehaviour, public IWillRenderObject {
    ENGINE_COMPONENT(WillRenderProbe)
public:
    void OnWillRenderObject() override {
        Camera* cur = Camera::current();
        g_renders.push_back(name() + ":will:" + (cur != nullptr ? cur->name() : "none"));
    }

protected:
    // Registration passes this object's own pointer, so OnDisable has to take it out again. Adding
    // and removing in this pair ties the notifications to the enabled state, which the last test
    // of the file switches off.
    void OnEnable() override { AddWillRenderObject(this); }
    void OnDisable() override { RemoveWillRenderObject(this); }
};

// Gives each test an empty render log and the default screen, on which the expected values of 1080
// by 1920 pixels rest. Without the reset, the 800 by 600 set in the first test could carry over
// into the next ones.
class CameraTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_renders.clear();
        Screen::Reset();
    }
    void TearDown() override {
        Screen::Reset();
        EngineTest::TearDown();
    }
    // Places the object before adding the Camera. The angles are in degrees, and a positive x
    // angle tilts the view downwards, as the battle and orthographic tests rely on. Tests reach
    // the object again through gameObject().
    static Camera* MakeCamera(const std::string& name, const Vector3& at, const Vector3& euler) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, DefaultsFollowTheScreenAndTheTarget) {
    Camera* cam = MakeCamera("cam", Vector3::zero(), Vector3::zero());
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_EQ(cam->pixelHeight(), 1920);
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 1000.0f);
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::Skybox);
    EXPECT_EQ(cam->cullingMask(), -1);

    // A set aspect outlasts a change of resolution; only ResetAspect makes it follow the screen
    // again, here to 800 / 600.
    cam->SetAspect(2.0f);
    Screen::SetResolution(800, 600);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);
    cam->SetAspect(0.0f);
    EXPECT_TRUE(log().Contains(LogType::Error, "Camera.aspect must be a positive number"));

    // Half the screen, then a render texture instead of the screen.
    cam->SetRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(cam->pixelRect().x, 400.0f);
    EXPECT_EQ(cam->pixelWidth(), 400);
    RenderTexture rt(256, 128, 16);
    cam->SetTargetTexture(&rt);
    // The rect still applies, now to the texture: half of 256 is 128 wide and the full height is
    // 128, hence an aspect of 1.
    EXPECT_EQ(cam->pixelWidth(), 128);
    EXPECT_EQ(cam->pixelHeight(), 128);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);

    // Too wide an angle is clamped to 179 degrees, not refused.
    cam->SetFieldOfView(500.0f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 179.0f);
}

TEST_F(CameraTest, PerspectiveEdgesOfTheView) {
    Camera* cam = MakeCamera("cam", Vector3::zero(), Vector3::zero());
    const float d = 10.0f;
    // Half of the default 60 degree field of view is 30, so at depth 10 the view reaches 5.77 up
    // and, with an aspect of 0.5625, 3.25 to the side. Points at these offsets must land exactly
    // on the viewport's corners.
    const float halfHeight = d * std::tan(30.0f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * cam->aspect();
    struct Case {
        Vector3 world, viewport;
    };
    // Viewport x and y run from 0 at the lower left to 1 at the upper right, and z is the depth in
    // world units. The last case doubles the depth and the height together, which keeps the point
    // on the top edge.
    const Case cases[] = {
        {{0, 0, d}, {0.5f, 0.5f, d}},
        {{halfWidth, halfHeight, d}, {1, 1, d}},
        {{-halfWidth, -halfHeight, d}, {0, 0, d}},
        {{0, halfHeight * 2.0f, d * 2.0f}, {0.5f, 1, d * 2.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(cam->WorldToViewportPoint(c.world), c.viewport));
        EXPECT_TRUE(Near(cam->ViewportToWorldPoint(c.viewport), c.world));
    }
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({halfWidth, halfHeight, d}), {1080, 1920, d}));
    EXPECT_TRUE(Near(cam->ViewportToWorldPoint({0.3f, 0.8f, 0.0f}), Vector3::zero())) << "depth 0 is the eye";
    // Camera space looks down -z.
    EXPECT_TRUE(Near(cam->worldToCameraMatrix().MultiplyPoint3x4({1, 2, 3}), {1, 2, -3}));
}

TEST_F(CameraTest, TiltedPerspectiveRoundTrips) {
    Camera* cam = MakeCamera("cam", {1.0f, 12.0f, -6.0f}, {55.0f, 10.0f, 3.0f});
    // Covers the centre, two corners, points off the centre at other depths, and one at depth 0.3,
    // which lies on the near plane itself.
    const Vector3 viewportPoints[] = {{0.5f, 0.5f, 10.0f}, {0, 0, 10.0f},        {1, 1, 10.0f},
                                      {0.2f, 0.9f, 3.0f},  {0.75f, 0.1f, 40.0f}, {0.5f, 0.3f, 0.3f}};
    for (const Vector3& v : viewportPoints) {
        SCOPED_TRACE(std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z));
        const Vector3 world = cam->ViewportToWorldPoint(v);
        EXPECT_TRUE(Near(cam->WorldToViewportPoint(world), v));
        // The depth is measured along the camera's forward axis, not from the eye.
        EXPECT_NEAR(Vector3::Dot(world - cam->transform()->position(), cam->transform()->forward()), v.z,
                    1e-3f);

        // The ray through the point starts on the near plane and passes through every depth of it.
        const Ray ray = cam->ViewportPointToRay(v);
        EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin()).z, cam->nearClipPlane(), 1e-4f);
        const Vector3 toWorld = world - ray.origin();
        // Subtracting the part of toWorld that runs along the ray leaves its distance from the
        // ray, which must be nearly zero. This holds only if the direction has unit length.
        EXPECT_LT((toWorld - ray.direction() * Vector3::Dot(toWorld, ray.direction())).magnitude(), 1e-3f);

        const Vector3 screen = cam->ViewportToScreenPoint(v);
        EXPECT_TRUE(Near(cam->ScreenToViewportPoint(screen), v));
        EXPECT_TRUE(Near(cam->ScreenToWorldPoint(screen), world));
        // Looser than the other checks because these are pixels, up to 1920, where rounding errors
        // are larger in absolute terms.
        EXPECT_TRUE(Near(cam->WorldToScreenPoint(world), screen, 1e-2f));
    }
}

TEST_F(CameraTest, ScreenPointToRayOntoABattlePlane) {
    // A battle camera looking down at the plane y = -2 from above and behind.
    Camera* cam = MakeCamera("cam", {0.0f, 18.0f, -9.0f}, {62.0f, 0.0f, 0.0f});
    // A plane holds the points where dot(normal, p) + distance is 0, so an up normal with distance
    // 2 gives y = -2, not y = 2.
    const Plane plane(Vector3::up(), 2.0f);
    const Vector3 touches[] = {{540, 960, 0}, {0, 0, 0}, {1080, 1920, 0}, {200, 1500, 0}, {900, 300, 0}};
    for (const Vector3& touch : touches) {
        SCOPED_TRACE(std::to_string(touch.x) + "," + std::to_string(touch.y));
        const Ray ray = cam->ScreenPointToRay(touch);
        float enter = 0.0f;
        // The rest of the loop builds on enter, so a miss ends the test here.
        ASSERT_TRUE(plane.Raycast(ray, enter));
        const Vector3 onPlane = ray.GetPoint(enter);
        EXPECT_NEAR(onPlane.y, -2.0f, 1e-3f);
        // Projecting the hit point back must give the touched pixel again, which checks
        // ScreenPointToRay and WorldToScreenPoint against each other over the centre, two corners
        // and two points between.
        const Vector3 back = cam->WorldToScreenPoint(onPlane);
        EXPECT_NEAR(back.x, touch.x, 0.05f);
        EXPECT_NEAR(back.y, touch.y, 0.05f);
    }
    // A ray that points away from the plane misses it.
    cam->transform()->SetEulerAngles({-30.0f, 0.0f, 0.0f});
    float enter = 0.0f;
    EXPECT_FALSE(plane.Raycast(cam->ScreenPointToRay({540, 960, 0}), enter));
}

TEST_F(CameraTest, OrthographicCamera) {
    Camera* cam = MakeCamera("cam", {2.0f, 30.0f, 0.0f}, {90.0f, 0.0f, 0.0f});  // looking straight down
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5.0f);
    const float a = cam->aspect();
    // Looking down: the view's right is world +x and its up is world +z.
    EXPECT_TRUE(Near(cam->ViewportToWorldPoint({0, 0, 10}), {2.0f - 5.0f * a, 20.0f, -5.0f}));
    EXPECT_TRUE(Near(cam->ViewportToWorldPoint({1, 1, 30}), {2.0f + 5.0f * a, 0.0f, 5.0f}));
    // An offset of 2.5 along the view's up is a quarter of its full height of 10, so the viewport
    // y is 0.5 + 0.25. The depth is the whole drop of 30.
    EXPECT_TRUE(Near(cam->WorldToViewportPoint({2.0f, 0.0f, 2.5f}), {0.5f, 0.75f, 30.0f}));
    const Ray a1 = cam->ViewportPointToRay({0.1f, 0.1f, 0});
    const Ray a2 = cam->ViewportPointToRay({0.9f, 0.6f, 0});
    // Without perspective, rays from different viewport points are parallel and differ only in
    // where they start, on the near plane 0.3 below the camera.
    EXPECT_TRUE(Near(a1.direction(), Vector3::down()));
    EXPECT_TRUE(Near(a2.direction(), Vector3::down()));
    EXPECT_NEAR(a1.origin().y, 30.0f - 0.3f, 1e-3f);
    EXPECT_FALSE(Near(a1.origin(), a2.origin()));
    EXPECT_TRUE(Near(cam->ScreenPointToRay({540, 960, 0}).origin(), {2.0f, 29.7f, 0.0f}));
}

TEST_F(CameraTest, MatricesFollowTheCameraUntilSet) {
    Camera* cam = MakeCamera("cam", {0, 0, -10}, Vector3::zero());
    const Vector3 p(0, 0, 0);
    EXPECT_TRUE(Near(cam->WorldToViewportPoint(p), {0.5f, 0.5f, 10}));

    // A view matrix of a camera moved 4 units to the right: the point now lies left of centre.
    Matrix4x4 moved = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Translate({-4, 0, 10});
    cam->SetWorldToCameraMatrix(moved);
    EXPECT_LT(cam->WorldToViewportPoint(p).x, 0.5f);
    cam->transform()->SetPosition({0, 0, -20});
    EXPECT_NEAR(cam->WorldToViewportPoint(p).z, 10.0f, 1e-4f) << "a set view ignores the transform";
    cam->ResetWorldToCameraMatrix();
    EXPECT_NEAR(cam->WorldToViewportPoint(p).z, 20.0f, 1e-4f);

    const Matrix4x4 wide = Matrix4x4::Perspective(90.0f, cam->aspect(), 0.3f, 1000.0f);
    cam->SetProjectionMatrix(wide);
    // While a projection is set, the field of view is stored but does not change the matrix. It
    // shows once the projection is reset, in the 20 degree matrix expected below.
    cam->SetFieldOfView(20.0f);
    EXPECT_EQ(cam->projectionMatrix(), wide);
    cam->ResetProjectionMatrix();
    EXPECT_EQ(cam->projectionMatrix(), Matrix4x4::Perspective(20.0f, cam->aspect(), 0.3f, 1000.0f));

    // Unless it is set, the culling matrix is the projection times the view, in that order. A set
    // one stays until its own reset.
    EXPECT_EQ(cam->cullingMatrix(), cam->projectionMatrix() * cam->worldToCameraMatrix());
    cam->SetCullingMatrix(wide);
    EXPECT_EQ(cam->cullingMatrix(), wide);
    cam->ResetCullingMatrix();
    EXPECT_EQ(cam->cullingMatrix(), cam->projectionMatrix() * cam->worldToCameraMatrix());
}

// With 90 degrees and an aspect of 1, the side planes stand at 45 degrees to the axis, so their
// unit normals have components of sqrt(0.5). The normals point inwards, which makes the distance
// positive on the visible side.
TEST_F(CameraTest, FrustumPlanesComeLeftRightBottomTopNearFar) {
    Camera* cam = MakeCamera("cam", Vector3::zero(), Vector3::zero());
    cam->SetAspect(1.0f);
    cam->SetFieldOfView(90.0f);
    const auto planes = CalculateFrustumPlanes(*cam);
    const float s = std::sqrt(0.5f);
    EXPECT_TRUE(Near(planes[0].normal, {s, 0, s}));   // left: points right, into the view
    EXPECT_TRUE(Near(planes[1].normal, {-s, 0, s}));  // right
    EXPECT_TRUE(Near(planes[2].normal, {0, s, s}));   // bottom
    EXPECT_TRUE(Near(planes[3].normal, {0, -s, s}));  // top
    EXPECT_TRUE(Near(planes[4].normal, {0, 0, 1}));
    // The near plane is z - 0.3 = 0 and the far one -z + 1000 = 0, hence the opposite signs of the
    // two distances.
    EXPECT_NEAR(planes[4].distance, -0.3f, 1e-4f);
    EXPECT_TRUE(Near(planes[5].normal, {0, 0, -1}));
    EXPECT_NEAR(planes[5].distance, 1000.0f, 0.5f);  // single precision over a depth range of 1000
    for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint({1, -1, 5}), 0.0f);
    // At depth 5 the view reaches 5 to each side, so x = 6 lies just beyond the right plane.
    EXPECT_LT(planes[1].GetDistanceToPoint({6, 0, 5}), 0.0f);
}

TEST_F(CameraTest, ObliqueProjectionClipsAtTheGivenPlane) {
    Camera* cam = MakeCamera("cam", Vector3::zero(), Vector3::zero());
    // Camera-space plane z = -5, the camera on its negative side.
    const Matrix4x4 oblique = cam->CalculateObliqueMatrix(Vector4(0, 0, -1, -5));
    for (const Vector3& onPlane : {Vector3(0, 0, -5), Vector3(1, 0.5f, -5), Vector3(-2, 1, -5)}) {
        const Vector4 clip = oblique * Vector4(onPlane.x, onPlane.y, onPlane.z, 1);
        EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-4f);
    }
}

TEST_F(CameraTest, MainAllCamerasAndRenderOrder) {
    Camera* back = MakeCamera("back", Vector3::zero(), Vector3::zero());
    Camera* front = MakeCamera("front", Vector3::zero(), Vector3::zero());
    Camera* off = MakeCamera("off", Vector3::zero(), Vector3::zero());
    back->SetDepth(1.0f);
    front->SetDepth(-1.0f);
    off->SetEnabled(false);
    // The disabled camera gets a probe too, so a turn it should not have would show up in the log.
    for (Camera* c : {back, front, off}) c->gameObject()->AddComponent<RenderProbe>();
    EXPECT_EQ(Camera::main(), nullptr) << "nothing is tagged yet";
    back->gameObject()->SetTag("MainCamera");
    front->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), back) << "the first one made";
    // The list keeps the order of creation, unlike rendering, which goes by rising depth: front at
    // -1 draws before back at 1.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{back, front}));

    Step();
    EXPECT_EQ(g_renders, (std::vector<std::string>{"front:OnPreCull:front", "front:OnPostRender:front",
                                                   "back:OnPreCull:back", "back:OnPostRender:back"}));
    EXPECT_EQ(Camera::current(), nullptr);

    g_renders.clear();
    // An explicit Render works on a disabled camera as well, and names it as the current one
    // during its callbacks.
    off->Render();
    EXPECT_EQ(g_renders, (std::vector<std::string>{"off:OnPreCull:off", "off:OnPostRender:off"}));

    // An inactive object and a disabled component both take a camera out of main() and the count,
    // so front takes over and then nothing is left.
    back->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), front);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    front->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// The OnPreCull entry of "a" is written before its camera goes. After that "a" gets no
// OnPostRender, while "b" still has its full turn in the same frame, and the next frame runs with
// "b" alone.
TEST_F(CameraTest, ACameraDestroyedInItsCallbackEndsItsTurn) {
    Camera* a = MakeCamera("a", Vector3::zero(), Vector3::zero());
    MakeCamera("b", Vector3::zero(), Vector3::zero())->gameObject()->AddComponent<RenderProbe>();
    a->gameObject()->AddComponent<RenderProbe>()->destroyCamera = true;
    Step();
    EXPECT_EQ(g_renders, (std::vector<std::string>{"a:OnPreCull:a", "b:OnPreCull:b", "b:OnPostRender:b"}));
    g_renders.clear();
    Step();
    EXPECT_EQ(g_renders, (std::vector<std::string>{"b:OnPreCull:b", "b:OnPostRender:b"}));
}

TEST_F(CameraTest, PlaneAtDistanceForCameraSpaceCanvases) {
    Camera* cam = MakeCamera("cam", {0, 0, -10}, Vector3::zero());
    Vector3 pos;
    Quaternion rot;
    float perPixel = 0.0f;
    // The plane lies 100 in front of a camera at z = -10, thus at z = 90. perPixel is the height
    // of the view there divided by the screen's 1920 pixels, about 0.06 units.
    ASSERT_TRUE(cam->GetPlaneAtDistance(100.0f, pos, rot, perPixel));
    EXPECT_TRUE(Near(pos, {0, 0, 90}));
    EXPECT_NEAR(perPixel, 2.0f * 100.0f * std::tan(30.0f * Mathf::Deg2Rad) / 1920.0f, 1e-5f);
    cam->SetOrthographic(true);
    ASSERT_TRUE(cam->GetPlaneAtDistance(100.0f, pos, rot, perPixel));
    // The orthographic view is 10 units high at every distance, so the 100 plays no part here.
    EXPECT_NEAR(perPixel, 10.0f / 1920.0f, 1e-6f);
}

}  // namespace

// Follows which objects are told that a camera is about to draw them. The calls fall between the
// camera's OnPreCull and OnPostRender, and each step below changes one condition and puts it back
// before the next.
TEST_F(CameraTest, WillRenderObjectReachesVisibleObjectsInTheCullingMask) {
    Camera* cam = MakeCamera("cam", Vector3(0, 0, -10), Vector3::zero());
    cam->gameObject()->AddComponent<RenderProbe>();
    GameObject* water = GameObject::Create("water");
    water->SetLayer(4);
    auto* renderer = water->AddComponent<MeshRenderer>();
    auto* probe = water->AddComponent<WillRenderProbe>();
    water->AddComponent<WillRenderProbe>();  // a second receiver on the same object hears it too

    cam->Render();
    EXPECT_EQ(g_renders, (std::vector<std::string>{"cam:OnPreCull:cam", "water:will:cam", "water:will:cam",
                                                   "cam:OnPostRender:cam"}));
    // Not in the mask, not visible, or switched off: not told.
    const auto onlyCallbacks = std::vector<std::string>{"cam:OnPreCull:cam", "cam:OnPostRender:cam"};
    // Clears the bit of layer 4, the one the water object is on; -1 further down sets all bits
    // again.
    cam->SetCullingMask(~(1 << 4));
    g_renders.clear();
    cam->Render();
    EXPECT_EQ(g_renders, onlyCallbacks);
    cam->SetCullingMask(-1);
    renderer->SetEnabled(false);
    g_renders.clear();
    cam->Render();
    EXPECT_EQ(g_renders, onlyCallbacks);
    renderer->SetEnabled(true);
    probe->SetEnabled(false);
    // Both receivers have to be off for the log to hold nothing but the camera's own callbacks;
    // index 1 is the second probe added above.
    water->GetComponents<WillRenderProbe>()[1]->SetEnabled(false);
    g_renders.clear();
    cam->Render();
    EXPECT_EQ(g_renders, onlyCallbacks);
}
