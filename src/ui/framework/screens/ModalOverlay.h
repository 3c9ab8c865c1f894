#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBehaviour.h"
#include "ui/framework/screens/BlurRTGraphic.h"

namespace Kestrum::UI {

class UIManager;

// The overlay shared by the modal windows, lying directly beneath the top one.
class ModalOverlay : public engine::UIBehaviour {
public:
    using Callback = std::function<void(ModalOverlay*)>;
    void SetViewManager(UIManager* uiMgr);
    UIManager* viewManager() const;
    virtual void Enter(Callback) {}
    virtual void Exit(Callback) {}
    virtual void ExitNow() {}

protected:
    engine::Ptr<UIManager> uiManager;

    BOOST_DESCRIBE_CLASS(ModalOverlay, (engine::UIBehaviour), (), (), ())
};

// A tint that fades in over the screen and out again, then removes itself.
class SolidColorModalOverlay : public ModalOverlay {
public:
    ENGINE_COMPONENT_DECLARED(SolidColorModalOverlay)
public:
    void Enter(Callback cb) override;
    void Exit(Callback cb) override;
    void ExitNow() override;
    engine::Image* image() const { return m_Image.get(); }

    engine::Ptr<engine::Image> m_Image;
    float m_InAlpha = 0.3f;
    float m_EnterDuration = 0.3f;
    float m_ExitDuration = 0.3f;

protected:
    void Start() override;

private:
    void EnsureImage();
    Callback _enterCmplCallback, _exitCmplCallback;
    bool started_ = false;

    BOOST_DESCRIBE_CLASS(SolidColorModalOverlay, (ModalOverlay),
                         (m_Image, m_InAlpha, m_EnterDuration, m_ExitDuration), (), ())
};

// A blurred snapshot of the screen layer, zoomed in from slightly larger, under a tint; the screen layer
// itself is scaled down behind it while the overlay is up.
class BlurModalOverlay : public ModalOverlay {
public:
    ENGINE_COMPONENT_DECLARED(BlurModalOverlay)
public:
    void Enter(Callback cb) override;
    void Exit(Callback cb) override;
    void ExitNow() override;
    BlurRTGraphic* blurGraphic() const { return blurRTGraphic.get(); }
    engine::Image* overlay() const { return overlayImage.get(); }
    engine::Image* background() const { return bgImage.get(); }

    std::shared_ptr<engine::Sprite> m_backgroundSprite;
    engine::Shader* m_BlurShader = nullptr;
    engine::Vector2 m_ZoomOutScale{0.95f, 0.95f};
    engine::Color m_OverlayColor{0.0f, 0.0f, 0.0f, 0.3f};
    float m_EnterDuration = 0.3f;
    float m_ExitDuration = 0.3f;

protected:
    void Start() override;

private:
    void EnsureParts();
    Callback _enterCmplCallback, _exitCmplCallback;
    engine::Ptr<BlurRTGraphic> blurRTGraphic;
    engine::Ptr<engine::RectTransform> screenLayer;
    engine::Ptr<engine::Image> overlayImage, bgImage;

    BOOST_DESCRIBE_CLASS(BlurModalOverlay, (ModalOverlay),
                         (m_ZoomOutScale, m_OverlayColor, m_EnterDuration, m_ExitDuration), (), ())
};

}  // namespace Kestrum::UI
