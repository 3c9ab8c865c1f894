/*
 * Keeps a list of the enabled elements and rebuilds their meshes whenever the canvases are about
 * to render. Enabling an element adds it to the list and links it to the nearest enabled element
 * above it; disabling it passes its children up to its own parent. Each update brings the trail
 * element up to date, works out the scale and vertex matrix, bakes the particles and gives the
 * mesh and texture to the canvas renderer. World-simulated particles are shifted before the bake,
 * through one buffer shared by all elements.
 */
#include "ui/framework/widgets/UguiParticle.h"

#include <algorithm>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/widgets/AbstractSimpleImage.h"

namespace {
// The particle buffer all elements share; it only grows, by doubling.
std::vector<engine::ParticleSystem::Particle>& SharedParticles() {
    static std::vector<engine::ParticleSystem::Particle> buffer(256);
    return buffer;
}
std::vector<engine::Ptr<UguiParticle>>& Active() {
    static std::vector<engine::Ptr<UguiParticle>> list;
    return list;
}
// The enabled elements are the run's scene's.
const engine::RunScope::Entry activeEntry(
    "UguiParticle::active", [] { Active().clear(); }, [] { return !Active().empty(); });
// One subscription for all elements, alive exactly while any element is enabled.
const engine::Event<>::Listener& UpdateListener() {
    // One static object, so that OnDisable removes the very listener OnEnable added.
    static const engine::Event<>::Listener listener(&UguiParticle::updateMeshes);
    return listener;
}
}  // namespace

const std::vector<engine::Ptr<UguiParticle>>& UguiParticle::activeParticles() { return Active(); }

engine::ParticleSystem* UguiParticle::cachedParticleSystem() {
    // Looked up on first use. A trail element has its owner's system assigned before it is
    // enabled, so the lookup on its own object is skipped.
    if (m_particleSystem.get() == nullptr)
        m_particleSystem = engine::Ptr<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    return m_particleSystem.get();
}

// Only the topmost element's m_scale counts: with a root at 2 and a nested element at 3, both get
// 2.
float UguiParticle::scale() const {
    const UguiParticle* root = this;
    while (root->m_parent.get() != nullptr) root = root->m_parent.get();
    return root->m_scale;
}

void UguiParticle::SetIgnoreParent(bool on) {
    if (m_bIgnoreParent == on) return;
    m_bIgnoreParent = on;
    RecomputeParent();
}

void UguiParticle::OnEnable() {
    MaskableGraphic::OnEnable();
    auto& active = Active();
    // The first element to be enabled subscribes for all of them, so this test has to come before
    // the element adds itself.
    if (active.empty()) engine::Canvas::willRenderCanvases().AddListener(UpdateListener());
    active.emplace_back(this);

    // Elements further down may have linked to a higher ancestor while this one was disabled.
    // Searching again lets them find this one as their nearest.
    std::vector<UguiParticle*> relatives = gameObject()->GetComponentsInChildren<UguiParticle>(false);
    for (auto it = relatives.rbegin(); it != relatives.rend(); ++it) (*it)->RecomputeParent();

    engine::ParticleSystem* ps = cachedParticleSystem();
    m_renderer = engine::Ptr<engine::ParticleSystemRenderer>(
        ps != nullptr ? ps->GetComponent<engine::ParticleSystemRenderer>() : nullptr);
    // In play the particles reach the screen through the canvas mesh, so their own renderer is
    // turned off.
    if (engine::Application::isPlaying())
        if (auto* r = m_renderer.get()) r->SetEnabled(false);
    m_mesh = std::make_shared<engine::Mesh>();
    // Comes after the system and renderer are known, because checkTrail reads the system and
    // copies both into a new trail element.
    checkTrail();
    // Starts the movement measurement here, so the first shift covers only what happens after
    // enabling.
    if (ps != nullptr) m_vecOldPos = transform()->position();
}

void UguiParticle::OnDisable() {
    auto& active = Active();
    // Entries whose element no longer exists are dropped in the same pass, so they can't keep the
    // list from becoming empty.
    active.erase(std::remove_if(active.begin(), active.end(),
                                [this](const engine::Ptr<UguiParticle>& p) {
                                    return p.get() == this || p.get() == nullptr;
                                }),
                 active.end());
    if (active.empty()) engine::Canvas::willRenderCanvases().RemoveListener(UpdateListener());
    UguiParticle* up = m_parent.get();
    // Works on a copy, because each child's setParent erases that child from m_listChildren.
    const std::vector<engine::Ptr<UguiParticle>> children = m_listChildren;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (UguiParticle* c = it->get()) c->setParent(up);
    m_listChildren.clear();
    setParent(nullptr);
    m_mesh.reset();
    checkTrail();
    MaskableGraphic::OnDisable();
}

void UguiParticle::OnTransformParentChanged() {
    MaskableGraphic::OnTransformParentChanged();
    RecomputeParent();
}

// Walks up the transforms to the nearest active and enabled element. An element that is disabled
// or ignores parents gets none and so becomes a root.
void UguiParticle::RecomputeParent() {
    UguiParticle* found = nullptr;
    if (isActiveAndEnabled() && !m_bIgnoreParent) {
        for (engine::Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
            found = t->gameObject()->GetComponent<UguiParticle>();
            if (found != nullptr && found->isActiveAndEnabled()) break;
        }
        // The walk may run out at the topmost ancestor with a disabled element still in found,
        // which must not become the parent.
        if (found != nullptr && !found->isActiveAndEnabled()) found = nullptr;
    }
    setParent(found);
}

// Keeps both sides of the link in step: the element leaves the old parent's list before m_parent
// changes and then enters the new one's. Passing the element itself leaves the present link as it
// is.
void UguiParticle::setParent(UguiParticle* newParent) {
    UguiParticle* old = m_parent.get();
    if (newParent != old && newParent != this) {
        if (old != nullptr) {
            auto& list = old->m_listChildren;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [this](const engine::Ptr<UguiParticle>& p) {
                                          return p.get() == this || p.get() == nullptr;
                                      }),
                       list.end());
        }
        m_parent = engine::Ptr<UguiParticle>(newParent);
    }
    if (UguiParticle* p = m_parent.get()) {
        auto& list = p->m_listChildren;
        // This also runs when the parent hasn't changed, so the check prevents a second entry for
        // the same child.
        if (std::none_of(list.begin(), list.end(),
                         [this](const engine::Ptr<UguiParticle>& c) { return c.get() == this; }))
            list.emplace_back(this);
    }
}

// Makes the trail element when it is first needed. Later it is only enabled or disabled, never
// built again.
void UguiParticle::checkTrail() {
    engine::ParticleSystem* ps = m_particleSystem.get();
    // The m_bTrail test keeps a trail element from making a trail element of its own.
    if (isActiveAndEnabled() && !m_bTrail && ps != nullptr && ps->trailsEnabled()) {
        if (m_trailParticle.get() == nullptr) {
            engine::GameObject* go = engine::GameObject::Create("UguiParticle Trail");
            go->AddComponent<engine::RectTransform>();
            go->transform()->SetParent(transform(), false);
            go->transform()->SetLocalPosition(engine::Vector3::zero());
            go->transform()->SetLocalRotation(engine::Quaternion::identity());
            go->transform()->SetLocalScale(engine::Vector3::one());
            // The object stays inactive while it is set up, so that the new element's OnEnable
            // runs only after m_bTrail, the system and the renderer are in place. Without this it
            // would start as an ordinary element with no system.
            go->SetActive(false);
            auto* trail = go->AddComponent<UguiParticle>();
            trail->m_bTrail = true;
            trail->m_particleSystem = m_particleSystem;
            trail->m_renderer = m_renderer;
            m_trailParticle = engine::Ptr<UguiParticle>(trail);
            go->SetActive(true);
        }
        m_trailParticle->SetEnabled(true);
        return;
    }
    if (UguiParticle* t = m_trailParticle.get()) t->SetEnabled(false);
}

void UguiParticle::updateMeshes() {
    // updateMesh can enable or create a trail element, which changes the active list, so the loop
    // runs over a copy. An element added on the way is first updated in the next call.
    const std::vector<engine::Ptr<UguiParticle>> snapshot = Active();
    for (const auto& p : snapshot)
        if (UguiParticle* e = p.get()) e->updateMesh();
}

void UguiParticle::ShiftWorldParticles() {
    engine::ParticleSystem* ps = m_particleSystem.get();
    const engine::Vector3 now = transform()->position();
    engine::Vector3 d = now - m_vecOldPos;
    // Stored before the early return, so movement that is skipped now isn't added to a later
    // shift.
    m_vecOldPos = now;
    const float s = scale();
    // The formulas below divide by the scale, so a scale near zero ends here.
    if (engine::Mathf::Approximately(s, 0.0f) || d == engine::Vector3::zero()) return;
    // The world simulation runs at a different scale from the UI: emitted particles move with the element
    // by the part of its movement that the scale does not already carry, so they keep their place on screen.
    if (ps->main().scalingMode() == engine::ParticleSystemScalingMode::Local) {
        engine::Canvas* root = canvas() != nullptr ? canvas()->rootCanvas() : nullptr;
        const engine::Vector3 rs = root != nullptr ? root->transform()->localScale() : engine::Vector3::one();
        // The share of the movement to apply on one axis: a canvas scale of 0.5 with an element
        // scale of 4 gives k = 2 and a share of 0.5. A zero k gives no shift instead of a division
        // by zero.
        auto keep = [s](float canvasScale) {
            const float k = canvasScale * s;
            return k != 0.0f ? 1.0f - 1.0f / k : 0.0f;
        };
        d = engine::Vector3(d.x * keep(rs.x), d.y * keep(rs.y), d.z * keep(rs.z));
    } else {
        // At scale 2 a movement of 10 shifts the particles by 5; at scale 1 they aren't shifted.
        d *= 1.0f - 1.0f / s;
    }
    // Doubles until all live particles fit: 1000 particles take a buffer of 256 to 512 and then
    // 1024.
    std::vector<engine::ParticleSystem::Particle>& buffer = SharedParticles();
    while (static_cast<int32_t>(buffer.size()) < ps->particleCount()) buffer.resize(buffer.size() * 2);
    const int32_t n = ps->GetParticles(buffer.data(), static_cast<int32_t>(buffer.size()));
    for (int32_t i = 0; i < n; ++i) buffer[static_cast<size_t>(i)].position += d;
    ps->SetParticles(buffer.data(), n);
}

size_t UguiParticle::sharedParticleCapacity() { return SharedParticles().size(); }

// Reads m_matrixScale, so updateMesh has to set that first. For a world simulation the call also
// moves the live particles, so it is more than a plain calculation.
engine::Matrix4x4 UguiParticle::VertexMatrix() {
    engine::ParticleSystem* ps = m_particleSystem.get();
    engine::Transform* t = transform();
    switch (ps->main().simulationSpace()) {
        case engine::ParticleSystemSimulationSpace::Local:
            // Takes out the element's rotation and scale but not its position, unlike the world
            // case, which uses the full world-to-local matrix.
            return m_matrixScale * engine::Matrix4x4::Rotate(t->rotation()).inverse() *
                   engine::Matrix4x4::Scale(t->lossyScale()).inverse();
        case engine::ParticleSystemSimulationSpace::World: {
            ShiftWorldParticles();
            return m_matrixScale * t->worldToLocalMatrix();
        }
        default:
            // A custom space gets no transform into the element's space.
            return engine::Matrix4x4::identity();
    }
}

void UguiParticle::updateMesh() {
    // Exceptions are logged per element, so one failing system doesn't stop updateMeshes from
    // reaching the others.
    try {
        checkTrail();
        engine::ParticleSystem* ps = m_particleSystem.get();
        engine::Canvas* c = canvas();
        if (ps == nullptr || c == nullptr || !m_mesh) return;
        engine::Vector3 local = transform()->localPosition();
        // Keeps the local z at least 0.01 away from zero: both 0 and -0.005 become 0.01, while
        // -0.5 stays.
        if (std::abs(local.z) < 0.01f) {
            local.z = 0.01f;
            transform()->SetLocalPosition(local);
        }
        if (engine::Application::isPlaying())
            if (auto* r = m_renderer.get()) r->SetEnabled(false);
        const float s = scale();
        // Hierarchy scaling uses the element scale alone. The other modes multiply in the root
        // canvas's scale, so 2 under a canvas at 0.5 gives 1.
        if (ps->main().scalingMode() == engine::ParticleSystemScalingMode::Hierarchy) {
            m_matrixScale = engine::Matrix4x4::Scale({s, s, s});
        } else {
            engine::Canvas* root = c->rootCanvas();
            const engine::Vector3 rs =
                root != nullptr ? root->transform()->localScale() : engine::Vector3::one();
            m_matrixScale = engine::Matrix4x4::Scale({s * rs.x, s * rs.y, s * rs.z});
        }
        // Has to come before the bake, since it may shift the particles that the bake reads.
        const engine::Matrix4x4 vertexMatrix = VertexMatrix();
        // With no particles left, the emptied mesh is still handed to the canvas renderer below,
        // which removes the last drawn ones.
        m_mesh->Clear();
        if (ps->particleCount() > 0) {
            if (c->worldCamera() == nullptr) return;
            if (m_bTrail)
                ps->BakeTrailMesh(*m_mesh, true);
            else
                ps->BakeMesh(*m_mesh, true);
            std::vector<engine::Vector3> vertices = m_mesh->vertices();
            for (engine::Vector3& v : vertices) v = vertexMatrix.MultiplyPoint3x4(v);
            m_mesh->SetVertices(std::move(vertices));
        }
        engine::CanvasRenderer* cr = GetComponent<engine::CanvasRenderer>();
        if (cr == nullptr) cr = gameObject()->AddComponent<engine::CanvasRenderer>();
        cr->SetMesh(m_mesh.get());
        cr->SetTexture(mainTextureShared());
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, this);
    }
}

engine::Material* UguiParticle::materialOf() const {
    const engine::ParticleSystemRenderer* r = m_renderer.get();
    if (r == nullptr) return nullptr;
    return m_bTrail ? r->trailMaterial() : r->sharedMaterial();
}

void UguiParticle::SetMaterialOf(std::shared_ptr<engine::Material> m) {
    engine::ParticleSystemRenderer* r = m_renderer.get();
    // Setting the material already in use does nothing, so the graphic isn't marked dirty without
    // need.
    if (r == nullptr || m.get() == materialOf()) return;
    if (m_bTrail)
        r->SetTrailMaterial(std::move(m));
    else
        r->SetSharedMaterial(std::move(m));
    SetMaterialDirty();
}

std::shared_ptr<engine::Texture> UguiParticle::mainTextureShared() const {
    engine::ParticleSystem* ps = m_particleSystem.get();
    // A trail skips the sprite sheet and takes its texture from the trail material.
    if (!m_bTrail && ps != nullptr) {
        auto sheet = ps->textureSheetAnimation();
        if (sheet.enabled() && sheet.mode() == engine::ParticleSystemAnimationMode::Sprites &&
            sheet.spriteCount() > 0)
            if (engine::Sprite* first = sheet.GetSprite(0); first != nullptr && first->texture() != nullptr)
                return first->textureShared();
    }
    if (engine::Material* m = materialOf();
        m != nullptr && m->HasProperty("_MainTex") && m->mainTexture() != nullptr)
        return m->GetTextureShared("_MainTex");
    return nullptr;
}

engine::Texture* UguiParticle::mainTexture() const {
    if (std::shared_ptr<engine::Texture> t = mainTextureShared()) return t.get();
    return Kestrum::UI::AbstractSimpleImage::whiteTexture();
}

engine::Material* UguiParticle::GetModifiedMaterial(engine::Material* baseMaterial) const {
    if (const engine::ParticleSystemRenderer* r = m_renderer.get()) return r->sharedMaterial();
    return baseMaterial != nullptr ? baseMaterial : materialOf();
}

ENGINE_COMPONENT_DEFINE(UguiParticle)
