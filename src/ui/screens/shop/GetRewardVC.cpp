/*
 * Fills a grid with the rewards of three differently typed lists, stretches the view to fit the
 * rows, and closes once per opening. Setting the properties rearms the close and rebuilds the
 * list; closing goes through the UI frame when there is one and then runs the opener's callback.
 * The height measured on waking is the base for each later stretch.
 */
#include "ui/screens/shop/GetRewardVC.h"

#include <algorithm>
#include <any>
#include <exception>
#include <functional>
#include <string>

#include "config/ItemUtil.h"
#include "engine/core/Debug.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/screens/common/ItemFaces.h"

namespace {
using Listener = engine::Button::ButtonClickedEvent::Listener;
}

void GetRewardVC::Awake() {
    AWindowControllerT<GetRewardProperties>::Awake();
    // Measured before OnPropertiesSet resizes the rectangle, so that heights don't add up from one
    // opening to the next.
    if (viewRect) defaultViewHeigh_ = viewRect->rect().height;
}

void GetRewardVC::OnPropertiesSet() {
    closed_ = false;
    if (engine::Button* b = closeBtn.get()) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener(Listener::Bind<&GetRewardVC::Close>(this));
    }
    const std::shared_ptr<GetRewardProperties>& p = Properties();
    Kestrum::UI::UIListView* list = listView.get();
    if (list == nullptr) return;
    list->Init();
    list->RemoveAllItems();
    int32_t tag = 0;
    // A bundle without a face is left out and uses up no tag.
    for (const QVConfig::ItemDropBundle& bundle : p->itemDropBundles)
        if (std::optional<QVConfig::ItemViewInfo> face = TryItemViewInfo(bundle))
            list->AddItem(tag++, std::any(*face));
    for (const QVConfig::ItemBundle& bundle : p->itemBundles) {
        try {
            list->AddItem(tag++, std::any(Veltrane::Data::ItemUtil::ToItemViewInfo(bundle)));
        } catch (const std::exception& e) {
            engine::Debug::LogError("[GetRewardVC] No item face for item type " +
                                    std::to_string(bundle.itemType) + ": " + e.what());
        }
    }
    for (const QVConfig::ItemViewInfo& info : p->itemViewInfos) list->AddItem(tag++, std::any(info));
    if (tag > 0 && viewRect)
        viewRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, ViewHeightFor(tag));
    // Runs last, once the items are in and the rectangle has its new height.
    list->UpdateNow();
}

float GetRewardVC::ViewHeightFor(int32_t count) const {
    if (count <= 0 || !listView) return defaultViewHeigh_;
    const Kestrum::UI::LayoutSetting& layout = listView->m_LayoutSetting;
    const int32_t columns = std::max(layout.column, 1);
    // Rounds up to whole rows: 7 items in 3 columns give (7 + 2) / 3 = 3 rows. The base height
    // already covers the first row, so two rows of item height plus spacing are added.
    const int32_t rows = (count + columns - 1) / columns;
    return defaultViewHeigh_ +
           (layout.itemSize.y + layout.spacing.y) * static_cast<float>(std::max(rows - 1, 0));
}

void GetRewardVC::Close() {
    // A second tap before the window is gone would otherwise close it again and run the callback
    // twice.
    if (closed_) return;
    closed_ = true;
    // The record may go with the close: the action is taken first.
    const std::function<void()> callback = Properties()->closeCallback;
    // Through the frame, so that the pop-up queue hears the window close and shows what waits behind it.
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    if (Ombrel::UIFramework::UIFrame* frame = ui != nullptr ? ui->frame() : nullptr)
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
    if (callback) callback();
}

ENGINE_COMPONENT_DEFINE(GetRewardVC)
