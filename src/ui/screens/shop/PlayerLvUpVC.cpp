/*
 * Fills the window on a fresh show, hands a claim to the model proxy and closes when the proxy
 * reports the collection. OnPropertiesSet works out the diamonds and the missing energy, keeps
 * them in itemDic and recoverEnergy, and subscribes to the proxy's collect event. Both claim
 * paths, the plain click and the finished video, end in ToGetReward, which builds the item list
 * from those two fields. The click itself does not close anything: OnRewardCollected does, so the
 * subscription has to be in place before a claim is sent.
 */
#include "ui/screens/shop/PlayerLvUpVC.h"

#include <string>
#include <utility>

#include "config/GameConst.h"
#include "config/ItemDropBundle.h"
#include "config/ItemType.h"
#include "config/ItemUtil.h"
#include "data/CommonModel.h"
#include "data/IModelProxy.h"
#include "foundation/GameContext.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/screens/common/ScreenTexts.h"

namespace {

using Listener = engine::Button::ButtonClickedEvent::Listener;
using Collected = Veltrane::BattleCore::CollectRewardEvent::Listener;
constexpr int32_t kDiamond = static_cast<int32_t>(Veltrane::Data::ItemType::Diamond);
constexpr int32_t kEnergy = static_cast<int32_t>(Veltrane::Data::ItemType::Energy);

void SetShown(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

// Clears the button's listeners before adding one, because OnPropertiesSet can run again on the
// same window and a second copy would claim twice per click. Listeners that other code added to
// the button go as well.
void Rebind(engine::Button* button, Listener listener) {
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(listener));
}

QVConfig::ItemDropBundle ItemDrop(int32_t type, int32_t count) {
    QVConfig::ItemDropBundle bundle;
    bundle.itemId = Veltrane::Data::ItemUtil::ToItemId(type);
    bundle.itemType = type;
    bundle.itemCount = count;
    return bundle;
}

}  // namespace

// Going from level 3 to level 5 adds the rows of levels 4 and 5. Equal levels skip the loop and
// give 0, as does an empty levelTemplate.
int32_t PlayerLvUpVC::DiamondsFor(int32_t oldLv, int32_t newLv,
                                  const std::function<OtherConfig::UserLevelPtr(int32_t)>& levelTemplate) {
    int32_t diamonds = 0;
    if (!levelTemplate) return 0;
    for (int32_t lv = oldLv + 1; lv <= newLv; ++lv)
        if (const OtherConfig::UserLevelPtr row = levelTemplate(lv)) diamonds += row->Rewarddiamond;
    return diamonds;
}

// No doubling happens here: the counts are the plain ones, and ToGetReward passes byRv beside
// them. After OnPropertiesSet the diamond entry exists even at count 0, so it is still listed.
std::vector<QVConfig::ItemBundle> PlayerLvUpVC::ClaimItems() const {
    std::vector<QVConfig::ItemBundle> items;
    for (const auto& [type, count] : itemDic) items.emplace_back(type, count);
    if (recoverEnergy > 0) items.emplace_back(kEnergy, recoverEnergy);
    return items;
}

void PlayerLvUpVC::OnPropertiesSet() {
    // Back from the history or the queue, the window keeps what it showed and what it listens to.
    if (showSource() != Ombrel::UIFramework::ShowSource::Normal) return;
    const std::shared_ptr<PlayerUpgradeProperties>& p = Properties();
    // Amounts left from an earlier show are dropped first, or a full energy bar would keep the old
    // refill.
    recoverEnergy = 0;
    itemDic.clear();
    Listen(true);

    itemDic[kDiamond] = DiamondsFor(p->oldPlayerLv, p->newPlayerLv, p->GetUserLevelTemplate);
    if (m_ItemRoot)
        UIUtil::DisplayRwdItems(m_ItemRoot.get(), m_ItemTemplate.get(),
                                {ItemDrop(kDiamond, itemDic[kDiamond])});

    const auto common = GameContext::TryRetrieve<CommonModel>();
    // Without a CommonModel the energy counts as full and no refill is claimed. Otherwise the gap
    // is claimed: were the limit 30, having 22 would give 8, and having 30 or more would leave
    // recoverEnergy at 0.
    const int32_t energy = common ? common->EnergyCount() : GameConst::ENERGY_LIMIT;
    if (energy < GameConst::ENERGY_LIMIT) recoverEnergy = GameConst::ENERGY_LIMIT - energy;

    if (m_LevelText) m_LevelText->SetText(std::to_string(p->newPlayerLv));
    screentexts::SetKeyText(m_TitleText.get(), "player_lv_upgrade", {LocalizationArg(p->newPlayerLv)});

    Rebind(m_OneGetBtn.get(), Listener::Bind<&PlayerLvUpVC::OnGetBtnClick>(this));
    Rebind(m_GetBtn.get(), Listener::Bind<&PlayerLvUpVC::OnGetBtnClick>(this));
    Rebind(m_DoubleBtn.get(), Listener::Bind<&PlayerLvUpVC::OnDoubleBtnClick>(this));
    SetButtonsInteractable(true);
    // The threshold is checked against CurrLevel; newPlayerLv stands in only when there is no
    // CommonModel. Exactly one of the two boxes is meant to show.
    const int32_t level = common ? common->CurrLevel() : p->newPlayerLv;
    const bool offerDouble = level >= GameConst::PLAYER_UPGRADE_DOUBLE_SKIP;
    SetShown(m_SingleGetBox.get(), !offerDouble);
    SetShown(m_DoubleGetBox.get(), offerDouble);
    if (offerDouble && m_DoubleBtn)
        if (auto* look = m_DoubleBtn->gameObject()->GetComponent<RewardAdBtnCtr>())
            look->SetState(AdManagerBase::IsNoAdsItemAvaliable());
    Veltrane::Data::AnalyticsProxy::TrackPlayerLvUpgrade();
    Veltrane::Data::AnalyticsProxy::TrackAdBtnShow(static_cast<int32_t>(AdPoint::DoublePlayerUpgradeReward));
}

void PlayerLvUpVC::ToGetReward(bool byRv) {
    const std::shared_ptr<PlayerUpgradeProperties>& p = Properties();
    if (!p->userData) return;
    p->userData->CollectReward(RewardType::PlayerUpgrade, byRv, ClaimItems(), {},
                               {p->oldPlayerLv, p->newPlayerLv});
}

void PlayerLvUpVC::SetButtonsInteractable(bool on) {
    if (m_GetBtn) m_GetBtn->SetInteractable(on);
    if (m_DoubleBtn) m_DoubleBtn->SetInteractable(on);
}

// The buttons stay locked while the video runs. An unfinished video only unlocks them, so the
// player can try again or take the plain reward.
void PlayerLvUpVC::OnDoubleBtnClick() {
    SetButtonsInteractable(false);
    engine::Ptr<PlayerLvUpVC> self(this);
    AdManagerBase::Inst().ShowRewardAd(AdPoint::DoublePlayerUpgradeReward, [self](bool done) {
        // The answer can come after the window is gone, hence the engine::Ptr and this test before
        // any member is touched.
        PlayerLvUpVC* vc = self.get();
        if (vc == nullptr) return;
        vc->SetButtonsInteractable(true);
        if (done) vc->ToGetReward(true);
    });
}

void PlayerLvUpVC::OnRewardCollected(RewardType type, const std::vector<QVConfig::ItemBundle>& items,
                                     const std::vector<int32_t>&) {
    // The event is shared by all reward types, so collections from other sources must not close
    // this window.
    if (type != RewardType::PlayerUpgrade) return;
    std::vector<QVConfig::ItemDropBundle> shown;
    for (const QVConfig::ItemBundle& item : items)
        if (item.itemType != kEnergy) shown.push_back(ItemDrop(item.itemType, item.itemCount));
    // The list to show is a local built beforehand, and nothing after the close reads a member, so
    // the reward window does not depend on this one surviving.
    if (auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>())
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
    if (auto hub = GameContext::TryRetrieve<IHubGameController>())
        hub->ShowRewardWindow(shown, GetRewardSource::Unknown);
}

void PlayerLvUpVC::OnDestroy() {
    Listen(false);
    AWindowControllerT::OnDestroy();
}

void PlayerLvUpVC::Listen(bool on) {
    const Collected listener = Collected::Bind<&PlayerLvUpVC::OnRewardCollected>(this);
    // Unsubscribes from the proxy that was actually subscribed to, since new properties may carry
    // another. Removing first also keeps repeated Listen(true) calls at one subscription, and
    // holding listened_ as a shared_ptr keeps that proxy alive until then.
    if (listened_) listened_->onRewardCollected().RemoveListener(listener);
    listened_ = nullptr;
    const std::shared_ptr<IModelProxy>& proxy = Properties()->userData;
    if (!on || !proxy) return;
    proxy->onRewardCollected().AddListener(listener);
    listened_ = proxy;
}

ENGINE_COMPONENT_DEFINE(PlayerLvUpVC)
