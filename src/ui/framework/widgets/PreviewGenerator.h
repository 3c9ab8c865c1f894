#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"

// What the preview needs of the fighter model: the preview name of a fighter. The player-data layer
// registers its fighter model under this interface in the service locator.
class IFighterPreviewModel {
public:
    virtual ~IFighterPreviewModel() = default;
    virtual std::string GetPreviewName(int32_t fighterId) const = 0;
};

// A small 3D stage that renders one fighter preview model (or one transformer model with its own camera)
// into a render texture that UI graphics show.
class PreviewGenerator : public engine::MonoBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(PreviewGenerator)
public:
    void Init();
    void Refresh(int32_t fighterId, int32_t showType);
    void Refresh(const std::string& path, const std::string& name, int32_t showType);
    void RefreshTransformer(int32_t fighterId, engine::RawImage* targetImage);
    engine::RenderTexture* SetRenderTexture();
    engine::RenderTexture* SetTRenderTexture(std::shared_ptr<engine::RenderTexture>& slot, int32_t width,
                                             int32_t height);
    void SetAnimationNormalizedTimeTo(int32_t showType, float t);
    void StopAnim();
    void SkipTransformAnim();
    void DestroyTarget();
    void DestroyTransformTarget();
    void Active();
    void Deactive();

    IFighterPreviewModel* fighterModel() const { return fighterModel_.get(); }
    void SetFighterModel(std::shared_ptr<IFighterPreviewModel> m) { fighterModel_ = std::move(m); }
    engine::GameObject* curPlayer() const { return m_CurPlayer.get(); }
    engine::GameObject* curTransformPlayer() const { return m_CurTransformPlayer.get(); }
    engine::Camera* usingCamera() const { return usingCamera_.get(); }
    engine::RenderTexture* fighterRenderTexture() const { return fighterRenderTexture_.get(); }
    engine::RenderTexture* transformRenderTexture() const { return transformRenderTexture_.get(); }

    engine::Ptr<engine::Camera> m_FighterRTCamera;
    engine::Ptr<engine::Transform> m_PlayerRoot;
    int32_t m_RTWidth = 1024;
    int32_t m_RTHeight = 1024;
    engine::Ptr<engine::Animation> m_ShowAnimation;
    std::vector<std::string> m_ShowAnimClips;
    engine::Ptr<engine::Light> m_FighterLight;
    std::string m_Path = "FighterPrev/";

private:
    // Loads and instantiates path under the root; null (logged) when the template is missing.
    engine::GameObject* Spawn(const std::string& path);
    void PlayShowClip(int32_t showType);
    std::string PreviewName(int32_t fighterId) const;

    engine::Ptr<engine::GameObject> m_CurPlayer;
    engine::Ptr<engine::GameObject> m_CurTransformPlayer;
    std::shared_ptr<engine::RenderTexture> fighterRenderTexture_;
    std::shared_ptr<engine::RenderTexture> transformRenderTexture_;
    engine::Ptr<engine::Camera> usingCamera_;
    std::shared_ptr<IFighterPreviewModel> fighterModel_;

    BOOST_DESCRIBE_CLASS(PreviewGenerator, (engine::MonoBehaviour),
                         (m_FighterRTCamera, m_PlayerRoot, m_RTWidth, m_RTHeight, m_ShowAnimation, m_ShowAnimClips,
                          m_FighterLight, m_Path),
                         (), ())
};

class QuadGraphic;

// Turns the preview on, shows fighter `fighterId` (below 0: the one it shows stays) and puts its render
// texture on `graphic` (none: only the preview). The generator keeps owning the texture.
void ShowFighterPreview(PreviewGenerator& preview, int32_t fighterId, QuadGraphic* graphic);
