#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/TalentConfig.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/NotificationEvents.h"
#include "ui/framework/frame/ICombatPowerController.h"
#include "ui/framework/frame/NavigationProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/UIToggle.h"

class IModelProxy;
class IActorModel;
class CombatPowerModel;
class ProductModel;
class CommonModel;
class EquipModel;
class FighterModel;
class TalentModel;
class GemModel;
namespace Ombrel::UIFramework {
class MainNavToggle;
}  // namespace Ombrel::UIFramework

// The bottom navigation bar of the hub: the top bar (level, experience, power, stars, diamonds, energy
// with its recovery timer, settings and mail) and the five main tabs with their locks and badges. The
// tab chosen goes to the game controller, which opens the matching window; the bar also points the
// new-player guide at the talent and equipment tabs.
class NavigationBar : public Ombrel::UIFramework::APanelControllerT<NavigationProperties>,
                      public ICombatPowerView {
    ENGINE_COMPONENT_DECLARED(NavigationBar)
public:
    // The tab index in the bar's toggle group.
    enum class ToggleType : int32_t { Shop = 0, Equip = 1, Level = 2, Talent = 3, Guild = 4 };

    engine::Ptr<engine::GameObject> infoRoot;
    engine::Ptr<engine::Button> playerFaceBtn;
    engine::Ptr<engine::Text> usrLevelText;
    engine::Ptr<engine::Slider> usrExpSlider;
    engine::Ptr<engine::Text> powerText;
    engine::Ptr<engine::Text> starText;
    engine::Ptr<engine::Button> starPlusBtn;
    engine::Ptr<engine::Image> starIcon;
    engine::Ptr<engine::Text> diamondText;
    engine::Ptr<engine::Button> diamondPlusBtn;
    engine::Ptr<engine::Text> energyText;
    engine::Ptr<engine::Button> energyPlusBtn;
    engine::Ptr<engine::Text> energyRcvrText;
    engine::Ptr<engine::Button> settingBtn;
    engine::Ptr<engine::GameObject> playerRedDot;
    engine::Ptr<engine::Button> mailBtn;
    engine::Ptr<engine::GameObject> mailBtnRedDot;
    engine::Ptr<engine::GameObject> navRoot;
    engine::Ptr<Ombrel::UIFramework::UIToggleGroup> navToggleGroup;

    std::shared_ptr<CombatPowerModel> powerModel;
    std::shared_ptr<ProductModel> productModel;
    std::shared_ptr<CommonModel> commonModel;
    std::shared_ptr<EquipModel> equipModel;
    std::shared_ptr<FighterModel> fighterModel;
    std::shared_ptr<TalentModel> talentModel;
    std::shared_ptr<GemModel> gemModel;
    bool isOnStartCheckGuide = false;

    void UpdateUsrDataDisplay();
    void UpdateNavToggleLockState();
    void UpdateCombatPowerDisplay() override;

    void CheckEquipRedDot();
    void CheckShopFreeEquipRedDot();
    void CheckTalentRedDot();
    void CheckLevelVCRedDot();
    void CheckPlayerBtnRedDot();
    void CheckMailRedDot();
    void CheckFighterRedDot() {}
    void CheckActorRedDot() {}
    void CheckGuide();

    // The tab as a main tab, or null (out of range, or another kind of toggle).
    Ombrel::UIFramework::MainNavToggle* GetNavToggle(ToggleType type) const;
    static int32_t GetToggleUnlockStage(int32_t index);

    void OnItemDataChanged(int32_t flag);
    void OnEquipDataChanged(int32_t flag);
    void OnCoreDataChanged(int32_t flag);
    void OnUserDataVerifyNotCorrect();
    void OnEnergyRcvrTimeUpdate(int32_t remainingSec);
    void OnViewStateChanged(bool infoVisible, bool navVisible);
    void OnViewBadgeStateChanged(int32_t flag);
    void ChangeToggleByEvent(ToggleType type);
    void OnToggleChanged(int32_t index);
    void OnToggleClick(int32_t index, bool isInteractable);
    void OnPlayerBtnClick();

    // "{0}:{1}": whole minutes and the seconds left, each at least two digits.
    static std::string FormatEnergyTimer(int32_t remainingSec);

protected:
    void Start() override;
    void OnPropertiesSet() override;
    void WhileHiding() override;
    // A bar that goes away leaves the combat-power controller's views.
    void RemoveListeners() override;

private:
    void TakeModels();
    void Subscribe();
    void BindButtons();
    void SetTabBadge(ToggleType type, bool on);
    // The hub's pop-up queue, combat-power controller and guide, as they registered (none: skipped).
    static bool PopupWaiting();
    static void PointGuideAt(engine::Vector3 position);
    static void HideGuidePointer();
    void OnCheckMailRedDotMessage() { CheckMailRedDot(); }
    BOOST_DESCRIBE_CLASS(NavigationBar, (Ombrel::UIFramework::APanelControllerT<NavigationProperties>),
                         (infoRoot, playerFaceBtn, usrLevelText, usrExpSlider, powerText, starText,
                          starPlusBtn, starIcon, diamondText, diamondPlusBtn, energyText, energyPlusBtn,
                          energyRcvrText, settingBtn, playerRedDot, mailBtn, mailBtnRedDot, navRoot,
                          navToggleGroup),
                         (), ())
};

namespace Veltrane::BattleCore {

// Selects a tab of the navigation bar.
class ChangeNavigationByEvent : public engine::Event<NavigationBar::ToggleType> {};

}  // namespace Veltrane::BattleCore
