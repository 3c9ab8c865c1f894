/*
 * Keeps the enabled cameras of an engine in a registry, runs their render callbacks in the Render
 * phase, and converts points between world, viewport and screen space. Enabling a camera adds it
 * to the registry and disabling removes it; the phase hook then walks a copy of the list by depth.
 * Each camera in turn becomes the current one while pre-cull, will-render, post-render and
 * image-effect callbacks run in that order. The conversions rest on two matrices, view and
 * projection, which are computed on demand unless an explicit matrix has been set. Callbacks may
 * destroy the camera, so weak handles are tested after each one.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScratchLists.h"
#include "engine/core/Transform.h"
#include "engine/math/GeometryUtility.h"
#include "engine/render/RenderImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/WillRenderObject.h"

namespace engine {

// The enabled cameras of one engine and the render phase that walks them.
class CameraRegistry {
public:
    CameraRegistry() {
        // The registry dies with its engine, after the hooks are dropped, so the hook never outlives it.
        Engine::Current().AddPhaseHook(Engine::Phase::Render, [this] { RenderAll(); });
    }

    static CameraRegistry& Get() { return Engine::Current().Extension<CameraRegistry>(); }
    // Unlike Get, this tolerates having no current engine and returns null then, so queries and
    // removals can run outside an engine's life.
    static CameraRegistry* Find() {
        Engine* e = Engine::CurrentOrNull();
        return e != nullptr ? e->FindExtension<CameraRegistry>() : nullptr;
    }

    // A camera gets its serial once and keeps it, so switching it off and on puts it back in its
    // old place: with serials 1, 2 and 3, re-enabling 1 inserts it before 2. Adding a camera that
    // is already listed changes nothing.
    void Add(Camera* c) {
        if (c->serial_ == 0) c->serial_ = nextSerial_++;
        // Must come before the binary search below, whose comparison dereferences every handle it
        // visits.
        Purge();
        for (const Ptr<Camera>& p : cameras_)
            if (p.get() == c) return;
        auto at = std::upper_bound(cameras_.begin(), cameras_.end(), c->serial_,
                                   [](uint32_t serial, const Ptr<Camera>& p) { return serial < p->serial_; });
        cameras_.insert(at, Ptr<Camera>(c));
    }
    void Remove(Camera* c) {
        // Drops dead handles along with the camera, so a removal also tidies the list.
        std::erase_if(cameras_, [c](const Ptr<Camera>& p) { return p.get() == nullptr || p.get() == c; });
    }
    // Returns raw pointers in serial order, not depth order. They are good only until a camera is
    // destroyed, so code that runs callbacks should walk handles instead, as RenderAll does.
    std::vector<Camera*> Enabled() const {
        std::vector<Camera*> out;
        for (const Ptr<Camera>& p : cameras_)
            if (Camera* c = p.get(); c != nullptr && c->isActiveAndEnabled()) out.push_back(c);
        return out;
    }

    Ptr<Camera> current;
    std::vector<Ptr<MonoBehaviour>> willRender;  // scripts told before their renderer is drawn
    // The copies the callbacks walk, kept from frame to frame.
    ScratchLists<Ptr<MonoBehaviour>> scripts;
    ScratchLists<std::shared_ptr<RenderTexture>> images;

private:
    void Purge() {
        std::erase_if(cameras_, [](const Ptr<Camera>& p) { return p.get() == nullptr; });
    }
    // Walks a copy because callbacks can enable or disable cameras and so change cameras_. A
    // camera enabled during the walk is not in the copy and first renders in the next pass.
    void RenderAll() {
        auto lease = orders_.Take();
        std::vector<Ptr<Camera>>& order = *lease;
        order.assign(cameras_.begin(), cameras_.end());
        // By depth, equal depths in serial order. An insertion sort: the cameras are few, and
        // std::stable_sort takes a heap buffer on every call.
        auto depthOf = [](const Ptr<Camera>& p) { return p ? p->depth() : 0.0f; };
        for (size_t i = 1; i < order.size(); ++i) {
            Ptr<Camera> c = std::move(order[i]);
            const float d = depthOf(c);
            size_t j = i;
            // The strict comparison keeps equal depths in serial order. Depths 1, 0, 1 become 0,
            // 1, 1 with the two 1s in their original order. The camera being placed was moved out
            // into c, so its slot is free for the shifts.
            for (; j > 0 && d < depthOf(order[j - 1]); --j) order[j] = std::move(order[j - 1]);
            order[j] = std::move(c);
        }
        // A callback may switch cameras off or destroy them: each one is checked when its turn comes.
        for (const Ptr<Camera>& p : order)
            if (Camera* c = p.get(); c != nullptr && c->isActiveAndEnabled()) c->RunRenderCallbacks();
    }

    std::vector<Ptr<Camera>> cameras_;  // the enabled ones, by serial
    ScratchLists<Ptr<Camera>> orders_;
    // Starts at 1 because a serial of 0 marks a camera that has not been given one.
    uint32_t nextSerial_ = 1;
};

namespace {

// The size in pixels of what the camera draws to.
void TargetSize(const Camera& cam, float& w, float& h) {
    if (const RenderTexture* rt = cam.targetTexture()) {
        w = static_cast<float>(rt->width());
        h = static_cast<float>(rt->height());
    } else {
        w = static_cast<float>(Screen::width());
        h = static_cast<float>(Screen::height());
    }
}

// Perspective division. The caller must have ruled out w == 0, as ViewLine does.
Vector3 Project(const Vector4& v) { return Vector3(v.x / v.w, v.y / v.w, v.z / v.w); }

}  // namespace

// With several tagged cameras, the one with the lowest serial wins, whatever their depths.
Camera* Camera::main() {
    const CameraRegistry* reg = CameraRegistry::Find();
    if (reg == nullptr) return nullptr;
    for (Camera* c : reg->Enabled())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// Set while RunRenderCallbacks is running for a camera, and put back to its former value
// afterwards.
Camera* Camera::current() {
    const CameraRegistry* reg = CameraRegistry::Find();
    return reg != nullptr ? reg->current.get() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    const CameraRegistry* reg = CameraRegistry::Find();
    return reg != nullptr ? reg->Enabled() : std::vector<Camera*>{};
}

int32_t Camera::allCamerasCount() { return static_cast<int32_t>(allCameras().size()); }

// Ignored for a null script, without an engine, or during teardown. Adding a script twice keeps
// one entry, so it is told once per camera.
void AddWillRenderObject(MonoBehaviour* script) {
    Engine* e = Engine::CurrentOrNull();
    if (script == nullptr || e == nullptr || e->tearingDown()) return;
    auto& list = CameraRegistry::Get().willRender;
    std::erase_if(list, [](const Ptr<MonoBehaviour>& p) { return p.get() == nullptr; });
    for (const Ptr<MonoBehaviour>& p : list)
        if (p.get() == script) return;
    list.emplace_back(script);
}

void RemoveWillRenderObject(MonoBehaviour* script) {
    if (CameraRegistry* reg = CameraRegistry::Find())
        std::erase_if(reg->willRender, [script](const Ptr<MonoBehaviour>& p) {
            return p.get() == nullptr || p.get() == script;
        });
}

void Camera::OnEnable() {
    Engine* e = Engine::CurrentOrNull();
    if (e != nullptr && !e->tearingDown()) CameraRegistry::Get().Add(this);
}

void Camera::OnDisable() {
    if (CameraRegistry* reg = CameraRegistry::Find()) reg->Remove(this);
}

void Camera::SetFieldOfView(float degrees) {
    // NaN needs its own test: its comparisons are false, so std::clamp would hand it straight
    // back. Other values are clamped, so 200 becomes 179.
    if (std::isnan(degrees)) {
        Debug::LogError("Camera.fieldOfView cannot be NaN; the value is ignored.", this);
        return;
    }
    m_FieldOfView = std::clamp(degrees, 0.00001f, 179.0f);
}

// An explicitly set aspect wins; otherwise it follows the visible pixel rect. On a 1280x720 target
// with a half-width rect this is 640 / 720, about 0.89. An empty rect yields 1, so the projection
// never divides by a zero aspect.
float Camera::aspect() const {
    if (aspectSet_) return aspect_;
    const Rect r = pixelRect();
    const float a = r.height > 0.0f ? r.width / r.height : 0.0f;
    return a > 0.0f && std::isfinite(a) ? a : 1.0f;
}

void Camera::SetAspect(float value) {
    // Written as a negated comparison so that NaN is rejected together with zero and negative
    // values.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Debug::LogError("Camera.aspect must be a positive number, not " + std::to_string(value) + ".", this);
        return;
    }
    aspect_ = value;
    aspectSet_ = true;
}

Rect Camera::pixelRect() const {
    float w, h;
    TargetSize(*this, w, h);
    // The part of the normalised rect that lies on the target.
    const float x0 = std::clamp(m_Rect.x, 0.0f, 1.0f), x1 = std::clamp(m_Rect.x + m_Rect.width, 0.0f, 1.0f);
    // Edges are clamped rather than sizes, so a rect hanging off the target loses just the hidden
    // part: x = -0.25 with width 1 on an 800 pixel target gives edges 0 and 0.75, hence 600
    // pixels. The max below turns a negative size into 0.
    const float y0 = std::clamp(m_Rect.y, 0.0f, 1.0f), y1 = std::clamp(m_Rect.y + m_Rect.height, 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h);
}

// Stored as fractions of the current target, so the rect scales with it: 400 pixels of 800 is kept
// as 0.5 and becomes 600 on a 1200 pixel target. Parts outside the target are stored as given and
// cut off in pixelRect. A target without area leaves the rect unchanged.
void Camera::SetPixelRect(const Rect& r) {
    float w, h;
    TargetSize(*this, w, h);
    if (w <= 0.0f || h <= 0.0f) return;
    m_Rect = Rect(r.x / w, r.y / h, r.width / w, r.height / h);
}

// Rounds to the nearest pixel, so float error such as 639.9999 still gives 640.
int32_t Camera::pixelWidth() const { return static_cast<int32_t>(std::lround(pixelRect().width)); }
int32_t Camera::pixelHeight() const { return static_cast<int32_t>(std::lround(pixelRect().height)); }

// Reading right to left, a point is moved, rotated, then flipped. For an unrotated camera at (0,
// 0, -10), the world origin goes to z = 10 and then to -10, which is 10 units in front.
Matrix4x4 Camera::worldToCameraMatrix() const {
    if (viewSet_) return view_;
    const Transform* t = transform();
    if (t == nullptr) return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));
    // The inverse of the object's placement without its scale, then z flipped so the camera looks down -z.
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) *
           Matrix4x4::Rotate(Quaternion::Inverse(t->rotation())) * Matrix4x4::Translate(-t->position());
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& m) {
    view_ = m;
    viewSet_ = true;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projectionSet_) return projection_;
    const float a = aspect();
    // The orthographic size is half the view's height: size 5 at aspect 2 spans -5 to 5 vertically
    // and -10 to 10 horizontally.
    if (m_Orthographic)
        return Matrix4x4::Ortho(-m_OrthographicSize * a, m_OrthographicSize * a, -m_OrthographicSize,
                                m_OrthographicSize, m_NearClipPlane, m_FarClipPlane);
    return Matrix4x4::Perspective(m_FieldOfView, a, m_NearClipPlane, m_FarClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
    projection_ = m;
    projectionSet_ = true;
}

Matrix4x4 Camera::cullingMatrix() const {
    if (cullingSet_) return culling_;
    return projectionMatrix() * worldToCameraMatrix();
}

void Camera::SetCullingMatrix(const Matrix4x4& m) {
    culling_ = m;
    cullingSet_ = true;
}

// The plane is given in camera space, since it is combined with the projection matrix alone.
Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
    // The near plane is replaced by the clip plane; the far plane is tilted so that it still contains the
    // view's far corner opposite the plane, which keeps depth precision where it is needed.
    Matrix4x4 p = projectionMatrix();
    auto sign = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    // The clip-space corner on the side the plane faces, taken back to camera space.
    const Vector4 q = p.inverse() * Vector4(sign(clipPlane.x), sign(clipPlane.y), 1.0f, 1.0f);
    const Vector4 lastRow = p.GetRow(3);
    const float cq = Vector4::Dot(clipPlane, q);
    // The scale below divides by this; when the plane passes through the corner, the ordinary
    // projection is returned.
    if (cq == 0.0f) return p;
    const Vector4 c = clipPlane * (2.0f * Vector4::Dot(lastRow, q) / cq);
    // With this row, clip z + w equals the dot product of c and the point, so depth is -1 exactly
    // on the clip plane. The factor of 2 in c makes z equal w at q, which puts that corner at
    // depth 1.
    p.SetRow(2, c - lastRow);
    return p;
}

// Maps clip coordinates -1..1 to 0..1, so the view's centre is 0.5. The returned z is the distance
// in front of the camera in world units, negative behind it; the inverse conversions expect the
// same z.
Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix() * Vector4(v.x, v.y, v.z, 1.0f);
    // A point on the camera's own plane has no direction in the view; keep the answer finite.
    const float w = clip.w != 0.0f ? clip.w : 1e-7f;
    return Vector3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -v.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

// Gives two camera-space points on the line seen at a position in -1..1 coordinates. The second is
// at depth 0, between the near and far planes, so farPoint fixes the direction but not the view's
// end. Returns false when the projection cannot be undone there to finite points.
bool Camera::ViewLine(float ndcX, float ndcY, Vector3& nearPoint, Vector3& farPoint) const {
    const Matrix4x4 inv = projectionMatrix().inverse();
    const Vector4 a = inv * Vector4(ndcX, ndcY, -1.0f, 1.0f);
    const Vector4 b = inv * Vector4(ndcX, ndcY, 0.0f, 1.0f);
    if (a.w == 0.0f || b.w == 0.0f) return false;
    nearPoint = Project(a);
    farPoint = Project(b);
    return std::isfinite(nearPoint.sqrMagnitude()) && std::isfinite(farPoint.sqrMagnitude());
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    Vector3 n, f;
    if (!ViewLine(position.x * 2.0f - 1.0f, position.y * 2.0f - 1.0f, n, f))
        return transform() != nullptr ? transform()->position() : Vector3::zero();
    // Along the line of points seen at (x, y), the one at the asked depth (camera space looks down -z).
    const float dz = f.z - n.z;
    // Extends or shortens the line to camera-space z = -position.z. With n.z = -1, f.z = -2 and
    // depth 5, the factor is (-5 + 1) / -1 = 4, which lands on z = -5. This holds for perspective
    // and orthographic views alike.
    const Vector3 p = dz != 0.0f ? n + (f - n) * ((-position.z - n.z) / dz) : n;
    return worldToCameraMatrix().inverse().MultiplyPoint3x4(p);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    const Rect r = pixelRect();
    return Vector3(r.x + position.x * r.width, r.y + position.y * r.height, position.z);
}

// Reverses ViewportToScreenPoint, passing the depth through: in a rect starting at 400 and 400
// wide, 600 becomes 0.5. A rect without width or height gives 0 on that axis instead of dividing
// by zero.
Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    const Rect r = pixelRect();
    return Vector3(r.width != 0.0f ? (position.x - r.x) / r.width : 0.0f,
                   r.height != 0.0f ? (position.y - r.y) / r.height : 0.0f, position.z);
}

// The ray starts on the near plane, not at the camera's position, and position.z is ignored.
// Without a usable line it falls back to the object's position and forward direction.
Ray Camera::ViewportPointToRay(const Vector3& position) const {
    Vector3 n, f;
    if (!ViewLine(position.x * 2.0f - 1.0f, position.y * 2.0f - 1.0f, n, f)) {
        const Transform* t = transform();
        return t != nullptr ? Ray(t->position(), t->forward()) : Ray(Vector3::zero(), Vector3::forward());
    }
    const Matrix4x4 toWorld = worldToCameraMatrix().inverse();
    const Vector3 origin = toWorld.MultiplyPoint3x4(n);
    // Both points go to world space before the subtraction, so the camera's translation cancels
    // out of the direction.
    return Ray(origin, toWorld.MultiplyPoint3x4(f) - origin);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

// Finds the view's centre at a distance and the world size of a pixel there. An orthographic size
// of 5 covers 10 units, so 1000 pixels give 0.01. The early false leaves the outputs untouched,
// but the final one comes after they are written, so use them just on true.
bool Camera::GetPlaneAtDistance(float distance, Vector3& position, Quaternion& rotation,
                                float& worldUnitsPerPixel) const {
    const Transform* t = transform();
    const int32_t h = pixelHeight();
    if (t == nullptr || h <= 0) return false;
    position = ViewportToWorldPoint(Vector3(0.5f, 0.5f, distance));
    rotation = t->rotation();
    const float height = (ViewportToWorldPoint(Vector3(0.5f, 1.0f, distance)) -
                          ViewportToWorldPoint(Vector3(0.5f, 0.0f, distance)))
                             .magnitude();
    worldUnitsPerPixel = height / static_cast<float>(h);
    return std::isfinite(worldUnitsPerPixel) && worldUnitsPerPixel > 0.0f;
}

// Renders on request even if the camera is disabled. The Render phase calls RunRenderCallbacks
// directly, so the call count and last size record these explicit calls and not the per-frame
// ones. A size of 0 means there was no target texture.
void Camera::Render() {
    if (gameObject() == nullptr || IsDestroyed()) return;
    ++renderCalls_;
    const RenderTexture* target = targetTexture();
    lastRenderWidth_ = target != nullptr ? target->width() : 0;
    lastRenderHeight_ = target != nullptr ? target->height() : 0;
    RunRenderCallbacks();
}

namespace {
void SendWillRenderObject(Camera* camera);
}  // namespace

void Camera::RunRenderCallbacks() {
    CameraRegistry& reg = CameraRegistry::Get();
    // Kept so that a callback which renders another camera finds this one current again
    // afterwards.
    Ptr<Camera> previous = reg.current;
    Ptr<Camera> self(this);
    reg.current = self;
    auto send = [&](void (MonoBehaviour::*callback)()) {
        auto lease = reg.scripts.Take();
        std::vector<Ptr<MonoBehaviour>>& scripts = *lease;
        // Handles are collected before any callback runs, since a callback may add or destroy
        // components. Each script is then checked again when its turn comes.
        gameObject()->ForEachComponent<MonoBehaviour>([&](MonoBehaviour* mb) { scripts.emplace_back(mb); });
        for (const Ptr<MonoBehaviour>& p : scripts) {
            MonoBehaviour* mb = p.get();
            if (mb == nullptr || !mb->IsAwake() || !mb->isActiveAndEnabled()) continue;
            try {
                (mb->*callback)();
            } catch (const std::exception& ex) {
                Debug::LogException(ex, mb);
            }
            // Leaves just this lambda, so the steps after each send test self again. Restoring
            // reg.current at the end touches no member and is valid even when the camera is gone.
            if (!self) return;  // the camera went away inside the callback
        }
    };
    send(&MonoBehaviour::OnPreCull);
    if (self) SendWillRenderObject(this);
    if (self) send(&MonoBehaviour::OnPostRender);
    if (self) RunImageEffects();
    reg.current = previous;
}

namespace {

void SendWillRenderObject(Camera* camera) {
    // A copy: a receiver may render another camera, which walks the same list.
    CameraRegistry& reg = CameraRegistry::Get();
    auto lease = reg.scripts.Take();
    std::vector<Ptr<MonoBehaviour>>& receivers = *lease;
    receivers.assign(reg.willRender.begin(), reg.willRender.end());
    Ptr<Camera> self(camera);
    for (const Ptr<MonoBehaviour>& p : receivers) {
        MonoBehaviour* mb = p.get();
        if (mb == nullptr || !mb->IsAwake() || !mb->isActiveAndEnabled()) continue;
        const int32_t layer = mb->gameObject()->layer();
        // The range test comes first because shifting a 32-bit value by a negative count or by 32
        // or more is undefined. Layer 5 is seen when bit 5 of the mask is set.
        if (layer < 0 || layer > 31 || ((static_cast<uint32_t>(camera->cullingMask()) >> layer) & 1u) == 0)
            continue;
        const Renderer* renderer = mb->gameObject()->GetComponent<Renderer>();
        if (renderer == nullptr || !renderer->isVisible()) continue;
        auto* receiver = dynamic_cast<IWillRenderObject*>(mb);
        if (receiver == nullptr) continue;
        try {
            receiver->OnWillRenderObject();
        } catch (const std::exception& ex) {
            Debug::LogException(ex, mb);
        }
        // The next turn would read the camera's culling mask, so the walk stops once the camera is
        // destroyed.
        if (!self) return;
    }
}

}  // namespace

// Chains the image effects on the camera's object in component order, each reading what the
// previous one was given to write. With two effects and images A and B, the first goes from A to B
// and the second from B to the target texture, or to null when there is none.
void Camera::RunImageEffects() {
    CameraRegistry& reg = CameraRegistry::Get();
    auto effectsLease = reg.scripts.Take();
    std::vector<Ptr<MonoBehaviour>>& effects = *effectsLease;
    gameObject()->ForEachComponent<IRenderImageReceiver>([&](IRenderImageReceiver* receiver) {
        auto* mb = dynamic_cast<MonoBehaviour*>(receiver);
        if (mb != nullptr && mb->IsAwake() && mb->isActiveAndEnabled()) effects.emplace_back(mb);
    });
    // Leaves before any temporary texture is requested, so a camera without effects costs none.
    if (effects.empty()) return;
    Ptr<Camera> self(this);
    const int32_t w = pixelWidth(), h = pixelHeight();
    auto imagesLease = reg.images.Take();
    std::vector<std::shared_ptr<RenderTexture>>& images = *imagesLease;
    images.push_back(RenderTexture::GetTemporary(w, h, 24));
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        if (!last) images.push_back(RenderTexture::GetTemporary(w, h, 0));
        RenderTexture* destination = last ? targetTexture() : images.back().get();
        // Before the last effect, the newest image is the destination and the one before it the
        // source. The last effect adds no image, so the newest is its source.
        RenderTexture* source = images[images.size() - (last ? 1 : 2)].get();
        if (MonoBehaviour* mb = effects[i].get()) {
            try {
                dynamic_cast<IRenderImageReceiver*>(mb)->OnRenderImage(source, destination);
            } catch (const std::exception& ex) {
                Debug::LogException(ex, mb);
            }
        }
        // Breaks rather than returns, so the temporaries are still released below; continuing
        // would read members of a destroyed camera.
        if (!self) break;
    }
    for (const auto& image : images) RenderTexture::ReleaseTemporary(image);
}

// Built from projection and view directly, so a matrix set with SetCullingMatrix does not affect
// these planes.
std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera) {
    return GeometryUtility::CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

void RegisterCameraTypes() { ComponentTypes::Register<Camera>(); }

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Camera)
