/*
 * Spawns preview models under a common root and points a camera at a render texture that the UI
 * shows. Refreshing by fighter id, for a fighter or a transformer, destroys the earlier model in
 * that slot, spawns the next one and picks the camera. Binding a texture attaches it to the camera
 * picked last, so the refresh has to come first. The two kinds of model have separate slots and
 * separate textures, but they share that one camera choice.
 */
#include "ui/framework/widgets/PreviewGenerator.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/render/Animator.h"
#include "foundation/GameContext.h"
#include "foundation/ResourceManager.h"
#include "ui/framework/widgets/QuadGraphic.h"

void PreviewGenerator::Init() {
    try {
        // A failed lookup is logged and not passed on, so the stage stays usable; PreviewName then
        // returns an empty name unless SetFighterModel supplies a model.
        fighterModel_ = GameContext::Retrieve<IFighterPreviewModel>();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("PreviewGenerator: no fighter model: ") + e.what());
    }
}

std::string PreviewGenerator::PreviewName(int32_t fighterId) const {
    return fighterModel_ ? fighterModel_->GetPreviewName(fighterId) : std::string();
}

engine::GameObject* PreviewGenerator::Spawn(const std::string& path) {
    auto* original = Veltrane::ResourceManager::LoadAsset<engine::GameObject>(path);
    if (original == nullptr) {
        engine::Debug::LogError("PreviewGenerator: no preview model at " + path);
        return nullptr;
    }
    return engine::Instantiate(original, m_PlayerRoot.get());
}

// showType is an index into m_ShowAnimClips: with 3 clips, 0 to 2 play, while -1 or 3 leaves the
// animation as it was.
void PreviewGenerator::PlayShowClip(int32_t showType) {
    if (showType < 0 || static_cast<size_t>(showType) >= m_ShowAnimClips.size()) return;
    if (engine::Animation* a = m_ShowAnimation.get()) a->Play(m_ShowAnimClips[static_cast<size_t>(showType)]);
}

void PreviewGenerator::Refresh(int32_t fighterId, int32_t showType) {
    DestroyTarget();
    engine::GameObject* model = Spawn(m_Path + PreviewName(fighterId));
    // RefreshTransformer may have left its model's own camera here, so the stage camera is put
    // back before the next SetRenderTexture binds to it.
    usingCamera_ = m_FighterRTCamera;
    m_CurPlayer = engine::Ptr<engine::GameObject>(model);
    PlayShowClip(showType);
    if (engine::Light* l = m_FighterLight.get()) l->gameObject()->SetActive(true);
    if (engine::Camera* c = m_FighterRTCamera.get()) c->gameObject()->SetActive(true);
}

void PreviewGenerator::Refresh(const std::string& path, const std::string& name, int32_t showType) {
    DestroyTarget();
    m_CurPlayer = engine::Ptr<engine::GameObject>(Spawn(path + name));
    PlayShowClip(showType);
}

void PreviewGenerator::RefreshTransformer(int32_t fighterId, engine::RawImage* targetImage) {
    DestroyTransformTarget();
    engine::GameObject* model = Spawn(m_Path + PreviewName(fighterId) + "_ts");
    m_CurTransformPlayer = engine::Ptr<engine::GameObject>(model);
    // The model carries its own camera, looked up among inactive children too. It must be stored
    // before SetTRenderTexture below, which binds the texture to usingCamera_.
    usingCamera_ = engine::Ptr<engine::Camera>(model != nullptr ? model->GetComponentInChildren<engine::Camera>(true)
                                                                : nullptr);
    StopAnim();
    // The stage's light and camera give way to the transformer's own camera; Refresh by fighter id
    // turns them on again.
    if (engine::Light* l = m_FighterLight.get()) l->gameObject()->SetActive(false);
    if (engine::Camera* c = m_FighterRTCamera.get()) c->gameObject()->SetActive(false);
    // A 1920 by 1080 screen gives a 1280 by 720 texture.
    engine::RenderTexture* rt = SetTRenderTexture(transformRenderTexture_,
                                                  static_cast<int32_t>(engine::Screen::width() / 1.5),
                                                  static_cast<int32_t>(engine::Screen::height() / 1.5));
    if (targetImage != nullptr) {
        // The generator owns the texture; the image shows it without taking ownership.
        targetImage->SetTexture(std::shared_ptr<engine::Texture>(transformRenderTexture_, rt));
    }
}

engine::RenderTexture* PreviewGenerator::SetTRenderTexture(std::shared_ptr<engine::RenderTexture>& slot,
                                                           int32_t width, int32_t height) {
    // The size counts only on the first call for a slot; later calls reuse the texture. The camera
    // is bound on every call, since usingCamera_ may have changed in between.
    if (!slot) {
        slot = std::make_shared<engine::RenderTexture>(width, height, 24, engine::RenderTextureFormat::ARGB32);
        slot->Create();
    }
    if (engine::Camera* c = usingCamera_.get()) c->SetTargetTexture(slot.get());
    return slot.get();
}

engine::RenderTexture* PreviewGenerator::SetRenderTexture() {
    return SetTRenderTexture(fighterRenderTexture_, m_RTWidth, m_RTHeight);
}

void PreviewGenerator::SetAnimationNormalizedTimeTo(int32_t showType, float t) {
    if (showType < 0 || static_cast<size_t>(showType) >= m_ShowAnimClips.size()) return;
    engine::Animation* a = m_ShowAnimation.get();
    if (a == nullptr) return;
    const std::string& clip = m_ShowAnimClips[static_cast<size_t>(showType)];
    a->Play(clip);
    if (engine::AnimationState* s = a->GetState(clip)) {
        s->SetNormalizedTime(t);
        // Sampling applies the pose at t, and disabling the state afterwards keeps the clip from
        // running on, so the model holds a still pose.
        a->Sample();
        s->SetEnabled(false);
    }
}

void PreviewGenerator::StopAnim() {
    if (engine::Animation* a = m_ShowAnimation.get()) a->Stop();
}

void PreviewGenerator::SkipTransformAnim() {
    engine::GameObject* model = m_CurTransformPlayer.get();
    if (model == nullptr) return;
    // Restarting the current state of layer 0 at normalized time 1 jumps to its end; other layers
    // are left alone.
    for (engine::Animator* an : model->GetComponentsInChildren<engine::Animator>(true))
        an->Play(an->GetCurrentAnimatorStateInfo(0).shortNameHash, 0, 1.0f);
}

void PreviewGenerator::DestroyTarget() {
    if (engine::GameObject* p = m_CurPlayer.get()) {
        // Hidden first, so the old model is out of the picture beside its successor even if the
        // destruction takes effect later.
        p->SetActive(false);
        engine::Object::Destroy(p);
    }
    m_CurPlayer = {};
}

void PreviewGenerator::DestroyTransformTarget() {
    if (engine::GameObject* p = m_CurTransformPlayer.get()) engine::Object::Destroy(p);
    m_CurTransformPlayer = {};
}

void PreviewGenerator::Active() { gameObject()->SetActive(true); }

// Both models go, but the render textures stay in their slots for the next activation.
void PreviewGenerator::Deactive() {
    DestroyTarget();
    DestroyTransformTarget();
    gameObject()->SetActive(false);
}

ENGINE_COMPONENT_DEFINE(PreviewGenerator)

void ShowFighterPreview(PreviewGenerator& preview, int32_t fighterId, QuadGraphic* graphic) {
    preview.Active();
    if (fighterId >= 0) preview.Refresh(fighterId, 0);
    engine::RenderTexture* texture = preview.SetRenderTexture();
    // The graphic only shows the texture: an empty owner keeps it from being freed through the graphic.
    if (graphic != nullptr && texture != nullptr)
        graphic->SetOverrideTexture(std::shared_ptr<engine::Texture>(std::shared_ptr<void>(), texture));
}
