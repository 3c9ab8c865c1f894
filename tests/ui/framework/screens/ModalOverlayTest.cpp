/*
 * Runs two overlays, a solid tint and a blurred snapshot, through their whole life: Enter, the
 * fade, Exit and removal. Both sit under the manager's Popup layer and receive the manager before
 * their first frame. Callbacks report the end of a fade, and a Ptr that has turned null shows that
 * the overlay is gone.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasGroup.h"
#include "ScreensFixture.h"
#include "ui/framework/screens/ModalOverlay.h"
#include "ui/framework/screens/UIManager.h"

namespace screenstest {
namespace {

using namespace engine;
using namespace Kestrum::UI;

class ModalOverlayTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        manager = MakeManager();
        manager->InitAsync();
        Step(2);
    }
    template <class T>
    T* MakeOverlay() {
        RectTransform* rt = MakeRect("Overlay", manager->GetLayer(LayerName::Popup));
        auto* o = rt->gameObject()->AddComponent<T>();
        // Set before the frame below, so the manager is already known when the overlay starts.
        o->SetViewManager(manager);
        Step(1);  // started
        return o;
    }
    UIManager* manager = nullptr;
};

TEST_F(ModalOverlayTest, TheSolidTintFadesToItsAlphaAndAwayThenRemovesItself) {
    auto* o = MakeOverlay<SolidColorModalOverlay>();
    ASSERT_NE(o->image(), nullptr);
    EXPECT_EQ(o->image()->color(), Color(0, 0, 0, 0));
    int entered = 0, exited = 0;
    o->Enter([&](ModalOverlay* self) {
        EXPECT_EQ(self, o);
        ++entered;
    });
    // Nine frames leave alpha strictly between 0 and 0.3 with the callback still silent; ten more
    // finish the fade.
    Step(9);  // half-way
    EXPECT_GT(o->image()->color().a, 0.0f);
    EXPECT_LT(o->image()->color().a, 0.29f);
    EXPECT_EQ(entered, 0);
    Step(10);
    EXPECT_NEAR(o->image()->color().a, 0.3f, 1e-4f);
    EXPECT_EQ(entered, 1);
    // The raw pointer o must not be used once the exit has finished; the Ptr can still be asked,
    // as it reads null after the object is destroyed.
    const Ptr<SolidColorModalOverlay> alive(o);
    o->Exit([&](ModalOverlay*) { ++exited; });
    Step(20);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(alive.get(), nullptr);
}

TEST_F(ModalOverlayTest, TheBlurZoomsASnapshotOfTheScreensInAndBlursItStepByStep) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    Camera* cam = camGo->AddComponent<Camera>();
    // Empties the shared list so that the six blits counted below belong to this overlay.
    Graphics::ClearBlitCalls();
    auto* o = MakeOverlay<BlurModalOverlay>();
    BlurRTGraphic* blur = o->blurGraphic();
    ASSERT_NE(blur, nullptr);
    EXPECT_FALSE(blur->enabled());
    EXPECT_FALSE(o->background()->enabled());
    blur->iterations = 3;
    bool entered = false;
    o->Enter([&](ModalOverlay*) { entered = true; });
    EXPECT_EQ(manager->GetLayer(LayerName::Screen)->localScale(), Vector3(0.95f, 0.95f, 1.0f));
    EXPECT_EQ(manager->GetLayer(LayerName::Popup)->gameObject()->GetComponent<CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(cam->renderCalls(), 1);
    EXPECT_EQ(cam->lastRenderHeight(), 960);
    EXPECT_EQ(cam->lastRenderWidth(), static_cast<int32_t>(cam->aspect() * 960.0f));
    EXPECT_EQ(cam->targetTexture(), nullptr);  // the capture leaves the camera on the screen
    EXPECT_TRUE(blur->enabled());
    EXPECT_TRUE(o->background()->enabled());
    // The screens are scaled to 0.95 while the snapshot starts at 1 / 0.95, about 1.053, and
    // settles at 1.
    EXPECT_NEAR(blur->transform()->localScale().x, 1.0f / 0.95f, 1e-5f);
    Step(19);
    EXPECT_TRUE(entered);
    EXPECT_NEAR(blur->transform()->localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(o->overlay()->color().a, 0.3f, 1e-4f);
    EXPECT_EQ(Graphics::blitCalls().size(), 6u);  // two passes per step

    const Ptr<BlurModalOverlay> alive(o);
    // Exit accepts a null callback, and it also brings the Screen layer back to full scale.
    o->Exit(nullptr);
    Step(20);
    EXPECT_EQ(alive.get(), nullptr);
    EXPECT_EQ(manager->GetLayer(LayerName::Screen)->localScale(), Vector3::one());
}

}  // namespace
}  // namespace screenstest
