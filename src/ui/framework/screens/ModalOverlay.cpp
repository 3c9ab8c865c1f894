/*
 * Fades an overlay in and out beneath a modal window, either as a plain tint or as a blurred
 * snapshot of the screens. Enter and Exit first build whatever parts are lacking, store the
 * callback and start tweens; the end of the exit tween leads to ExitNow, which reports and then
 * destroys the object. The blurred kind reaches the screen and popup layers through the view
 * manager, so SetViewManager has to come before Start or Enter. Both kinds capture a checked
 * pointer in their tween callbacks, since a tween can finish after its overlay is gone.
 */
#include "ui/framework/screens/ModalOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/TransformExtension.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/screens/UIManager.h"

namespace Kestrum::UI {

namespace {
void Stretch(engine::Transform* t) {
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalScale(engine::Vector3::one());
    Kestrum::Common::TransformExtension::ToFull(dynamic_cast<engine::RectTransform*>(t));
}
engine::GameObject* StretchedChild(const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetParent(parent, false);
    Stretch(rt);
    return go;
}
}  // namespace

void ModalOverlay::SetViewManager(UIManager* uiMgr) { uiManager = engine::Ptr<UIManager>(uiMgr); }
UIManager* ModalOverlay::viewManager() const { return uiManager.get(); }

void SolidColorModalOverlay::Start() {
    Stretch(transform());
    EnsureImage();
}

void SolidColorModalOverlay::EnsureImage() {
    // Enter may run before Start. The flag makes the later call do nothing, so it cannot put the
    // colour back to alpha 0 in the middle of a fade.
    if (started_) return;
    started_ = true;
    // An image assigned beforehand keeps its own colour, and the fade starts from there.
    if (m_Image.get() != nullptr) return;
    engine::Image* img = GetComponent<engine::Image>();
    if (img == nullptr) img = gameObject()->AddComponent<engine::Image>();
    m_Image = engine::Ptr<engine::Image>(img);
    img->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

void SolidColorModalOverlay::Enter(Callback cb) {
    EnsureImage();
    _enterCmplCallback = std::move(cb);
    engine::Ptr<SolidColorModalOverlay> self(this);
    engine::DOFade(m_Image.get(), m_InAlpha, m_EnterDuration)->OnComplete([self] {
        if (SolidColorModalOverlay* o = self.get(); o != nullptr && o->_enterCmplCallback) o->_enterCmplCallback(o);
    });
}

void SolidColorModalOverlay::Exit(Callback cb) {
    EnsureImage();
    _exitCmplCallback = std::move(cb);
    engine::Ptr<SolidColorModalOverlay> self(this);
    engine::DOFade(m_Image.get(), 0.0f, m_ExitDuration)->OnComplete([self] {
        if (SolidColorModalOverlay* o = self.get()) o->ExitNow();
    });
}

void SolidColorModalOverlay::ExitNow() {
    // The callback comes before the destruction because its receiver still uses the overlay: the
    // manager unregisters its rect transform there.
    if (_exitCmplCallback) _exitCmplCallback(this);
    engine::Object::Destroy(gameObject());
}

void BlurModalOverlay::Start() {
    Stretch(transform());
    EnsureParts();
}

void BlurModalOverlay::EnsureParts() {
    // The blur graphic marks the whole set as built, so the calls from Start, Enter and Exit
    // create the children once.
    if (blurRTGraphic.get() != nullptr) return;
    if (UIManager* m = uiManager.get()) screenLayer = engine::Ptr<engine::RectTransform>(m->GetLayer(LayerName::Screen));
    auto* blur = StretchedChild("blurGraphic", transform())->AddComponent<BlurRTGraphic>();
    blur->SetBlurShader(m_BlurShader);
    blur->SetEnabled(false);
    blurRTGraphic = engine::Ptr<BlurRTGraphic>(blur);
    engine::Image* bg = GetComponent<engine::Image>();
    if (bg == nullptr) bg = gameObject()->AddComponent<engine::Image>();
    if (m_backgroundSprite) {
        bg->SetSprite(m_backgroundSprite);
    } else {
        engine::Camera* cam = engine::Camera::main();
        engine::Color c = cam != nullptr ? cam->backgroundColor() : engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
        // Forced opaque, since a camera's background colour may carry a lower alpha and would let
        // the live screen layer show behind the snapshot.
        c.a = 1.0f;
        bg->SetColor(c);
    }
    bg->SetEnabled(false);
    bgImage = engine::Ptr<engine::Image>(bg);
    // Created after the blur graphic and so its later sibling, which puts the tint over the
    // snapshot. It starts at alpha 0 and Enter fades it to the alpha of m_OverlayColor.
    auto* mask = StretchedChild("overlayMask", transform())->AddComponent<engine::Image>();
    engine::Color tint = m_OverlayColor;
    tint.a = 0.0f;
    mask->SetColor(tint);
    overlayImage = engine::Ptr<engine::Image>(mask);
}

void BlurModalOverlay::Enter(Callback cb) {
    EnsureParts();
    _enterCmplCallback = std::move(cb);
    const float zx = m_ZoomOutScale.x, zy = m_ZoomOutScale.y;
    // Scaled before the capture, so the snapshot already holds the shrunken screens. Both factors
    // are divisors further down and must not be zero.
    if (engine::RectTransform* layer = screenLayer.get()) layer->SetLocalScale({zx, zy, 1.0f});
    BlurRTGraphic* blur = blurRTGraphic.get();
    UIManager* m = uiManager.get();
    engine::RectTransform* popup = m != nullptr ? m->GetLayer(LayerName::Popup) : nullptr;
    engine::CanvasGroup* group = nullptr;
    if (popup != nullptr) {
        group = popup->gameObject()->GetComponent<engine::CanvasGroup>();
        if (group == nullptr) group = popup->gameObject()->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0.0f);
    }
    // The popup layer is hidden around the capture, so the snapshot shows the screens only.
    blur->CaptureTexture();
    if (group != nullptr) group->SetAlpha(1.0f);
    bgImage->SetEnabled(true);
    blur->SetEnabled(true);
    // Undoes the shrink at the start: with 0.95 the graphic begins at about 1.053, and 0.95 *
    // 1.053 is 1, so the screens first appear at full size. The tween to 1 then shows them
    // receding to 0.95.
    blur->transform()->SetLocalScale({1.0f / zx, 1.0f / zy, 1.0f});
    engine::DOFade(overlayImage.get(), m_OverlayColor.a, m_EnterDuration);
    engine::Ptr<BlurModalOverlay> self(this);
    engine::DOScale(blur->transform(), engine::Vector3::one(), m_EnterDuration)->OnComplete([self] {
        if (BlurModalOverlay* o = self.get(); o != nullptr && o->_enterCmplCallback) o->_enterCmplCallback(o);
    });
    blur->StartCoroutine(blur->AnimBlurIn());
}

void BlurModalOverlay::Exit(Callback cb) {
    EnsureParts();
    _exitCmplCallback = std::move(cb);
    BlurRTGraphic* blur = blurRTGraphic.get();
    engine::Ptr<BlurModalOverlay> self(this);
    engine::DOFade(overlayImage.get(), 0.0f, m_ExitDuration);
    // Runs the zoom backwards to about 1.053 for 0.95, so the snapshot matches the full-size
    // screens when ExitNow restores the real layer. This tween, not the fade, ends the exit.
    engine::DOScale(blur->transform(), {1.0f / m_ZoomOutScale.x, 1.0f / m_ZoomOutScale.y, 1.0f}, m_ExitDuration)
        ->OnComplete([self] {
            if (BlurModalOverlay* o = self.get()) o->ExitNow();
        });
}

void BlurModalOverlay::ExitNow() {
    if (engine::RectTransform* layer = screenLayer.get()) layer->SetLocalScale(engine::Vector3::one());
    if (_exitCmplCallback) _exitCmplCallback(this);
    engine::Object::Destroy(gameObject());
}

}  // namespace Kestrum::UI

ENGINE_COMPONENT_DEFINE(Kestrum::UI::SolidColorModalOverlay)
ENGINE_COMPONENT_DEFINE(Kestrum::UI::BlurModalOverlay)
