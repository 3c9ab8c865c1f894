#pragma once

#include <algorithm>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/EquipData.h"
#include "config/ItemViewInfo.h"
#include "config/OpenChestConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListItemViewBase.h"
#include "ui/framework/list/UIListView.h"
#include "ui/screens/common/ScreenScripts.h"

class BaseConfig;
class IModelProxy;
class PreviewGenerator;
namespace Veltrane::Data {
class OpenChestChanceConfig;
}
namespace UnitData {
struct FighterDef;
}

// The windows that show what a chest, a draw or a reward list just gave the player. The scripts open the
// chest and draw windows with the records below; what they leave unset the windows take from the game
// context.

using OpenChestCallback = std::function<void(int32_t chestId, bool byRv, int32_t continuousCount)>;

class GetItemsProperties : public Ombrel::UIFramework::WindowProperties {
public:
    Veltrane::Data::OpenChestId openChestId = Veltrane::Data::OpenChestId::FreeLowEquip;
    std::shared_ptr<Veltrane::Data::OpenChestConfig> chestConfig;
    QVConfig::ItemViewInfo itemViewInfo;
    // Filled by the scripts; this window sends its repeat on the message bus instead.
    OpenChestCallback OpenChest;
    BOOST_DESCRIBE_CLASS(GetItemsProperties, (Ombrel::UIFramework::WindowProperties),
                         (openChestId, itemViewInfo, OpenChest), (), ())
};

class GetEquipProperties : public Ombrel::UIFramework::WindowProperties {
public:
    Veltrane::Data::OpenChestId openChestType = Veltrane::Data::OpenChestId::FreeLowEquip;
    std::shared_ptr<IModelProxy> userData;
    std::shared_ptr<Veltrane::Data::OpenChestConfig> chestConfig;
    QVConfig::EquipData::CompEntity gotComp;
    // The repeat button's request; when the scripts leave it unset the window sends 1008 itself.
    OpenChestCallback OpenChest;
    BOOST_DESCRIBE_CLASS(GetEquipProperties, (Ombrel::UIFramework::WindowProperties),
                         (openChestType, gotComp, OpenChest), (), ())
};

class GetItemTenProperties : public Ombrel::UIFramework::WindowProperties {
public:
    Veltrane::Data::OpenChestId openChestId = Veltrane::Data::OpenChestId::FreeLowEquip;
    std::shared_ptr<IModelProxy> userData;
    std::vector<QVConfig::ItemViewInfo> itemViewInfos;  // in reveal order
    std::shared_ptr<Veltrane::Data::OpenChestChanceConfig> chestChanceConfig;
    std::shared_ptr<BaseConfig> baseConfig;
    BOOST_DESCRIBE_CLASS(GetItemTenProperties, (Ombrel::UIFramework::WindowProperties),
                         (openChestId, itemViewInfos), (), ())
};

class GetEquipTenProperties : public Ombrel::UIFramework::WindowProperties {
public:
    Veltrane::Data::OpenChestId openChestType = Veltrane::Data::OpenChestId::DiamondHighEquip10;
    std::shared_ptr<IModelProxy> userData;
    std::vector<QVConfig::EquipData::CompEntity> gotComps;
    std::shared_ptr<Veltrane::Data::OpenChestChanceConfig> chestChanceConfig;
    BOOST_DESCRIBE_CLASS(GetEquipTenProperties, (Ombrel::UIFramework::WindowProperties),
                         (openChestType, gotComps), (), ())
};

class GetFighterShowProperties : public Ombrel::UIFramework::PanelProperties {
public:
    PreviewGenerator* previewGenerator = nullptr;
    std::shared_ptr<const UnitData::FighterDef> fighterDef;
    // 1 when the player cut the show short, 0 when it had finished.
    std::function<void(int32_t)> closeCallback;
    BOOST_DESCRIBE_CLASS(GetFighterShowProperties, (Ombrel::UIFramework::PanelProperties), (), (), ())
};

// The repeat offer of a chest window: which chest the again button opens and at what price.
struct ChestRepeat {
    // Free chests repeat as their paid twin; every other chest as itself.
    static int32_t RepeatChestOf(int32_t openedChestId);
    // Where the continuous count starts when a window opens on the chest.
    static int32_t InitialItemsCount(int32_t openedChestId);
    static int32_t InitialEquipCount(int32_t openedChestId);
    // The price after `count` continuous opens, never below the row's floor.
    static int32_t NextCost(const Veltrane::Data::OpenChestDef& row, int32_t count);

    int32_t continuousLotteryCount = 0;
    std::shared_ptr<const Veltrane::Data::OpenChestDef> nextOpenChestDef;
    int32_t nextCostDiamond = 0;

    // Looks the repeat row up and prices it; a missing row is logged with the chest id and leaves no offer.
    void Compute(const Veltrane::Data::OpenChestConfig* chests, int32_t openedChestId, const char* window);
    // A repeat result shown: the count steps up to at most 2.
    void Step() { continuousLotteryCount = std::clamp(continuousLotteryCount + 1, 1, 2); }
};

// One pair of box images: the sprites shown for the chests it lists.
struct ChestBoxArt {
    std::string name;
    std::vector<int32_t> chestIds;
    std::string openSprite;
    std::string closeSprite;
};
BOOST_DESCRIBE_STRUCT(ChestBoxArt, (), (name, chestIds, openSprite, closeSprite))

// What the two single chest windows share: the box, the three price groups and the again button.
struct ChestOfferParts {
    engine::Ptr<engine::Image> boxOpenImage;
    engine::Ptr<engine::Image> boxCloseImage;
    std::string boxAtlas = "UISprite/ChestBoxes";
    std::vector<ChestBoxArt> boxArts;
    engine::Ptr<engine::GameObject> saleGroup;
    engine::Ptr<engine::Text> salePriceText;
    engine::Ptr<engine::Text> originalPriceText;
    engine::Ptr<engine::GameObject> plainGroup;
    engine::Ptr<engine::Text> plainPriceText;
    engine::Ptr<engine::GameObject> keyGroup;
    engine::Ptr<engine::Text> keyText;
    engine::Ptr<engine::Image> keyIcon;
    engine::Ptr<engine::Button> againBtn;
    engine::Ptr<engine::Button> backBtn;
    engine::Ptr<engine::Transform> itemCellRoot;
    engine::Ptr<engine::Animation> animation;

    // A window copied from its template points these at its own copies, as it does its other references.
    void RemapTargets(const engine::ObjectRemap& map) { engine::detail::RemapDescribedFields(*this, map); }
};
BOOST_DESCRIBE_STRUCT(ChestOfferParts, (),
                      (boxOpenImage, boxCloseImage, boxAtlas, boxArts, saleGroup, salePriceText,
                       originalPriceText, plainGroup, plainPriceText, keyGroup, keyText, keyIcon, againBtn,
                       backBtn, itemCellRoot, animation))

// The single item chest window.
class GetItemsChestView : public Ombrel::UIFramework::AWindowControllerT<GetItemsProperties> {
    ENGINE_COMPONENT_DECLARED(GetItemsChestView)
public:
    ChestOfferParts parts;
    engine::Ptr<engine::Text> guaranteeText;
    engine::Ptr<engine::GameObject> againCaption;
    std::string m_EquipAnimName = "GetEquipView";
    std::string m_FighterAnimName = "GetEquipView_Player";

    // A repeated open produced its item (called by the scripts).
    void Redisplay(Veltrane::Data::OpenChestId openChestType, const QVConfig::ItemViewInfo& itemViewInfo);
    void OnAgainBtnClick();
    void OnBackBtnClick();

    const ChestRepeat& repeat() const { return repeat_; }
    // The name of the box art shown; empty when the chest changes nothing.
    const std::string& boxArt() const { return boxArt_; }
    const std::shared_ptr<IScriptCell>& itemCell() const { return cell_; }

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;
    void OnEnable() override;

private:
    void Display();
    void PlayOpenAnim();

    ChestRepeat repeat_;
    std::string boxArt_;
    std::shared_ptr<IScriptCell> cell_;

    BOOST_DESCRIBE_CLASS(GetItemsChestView, (Ombrel::UIFramework::AWindowControllerT<GetItemsProperties>),
                         (parts, guaranteeText, againCaption, m_EquipAnimName, m_FighterAnimName), (), ())
};

// The single equipment chest window.
class GetEquipVC : public Ombrel::UIFramework::AWindowControllerT<GetEquipProperties> {
    ENGINE_COMPONENT_DECLARED(GetEquipVC)
public:
    ChestOfferParts parts;

    void Redisplay(Veltrane::Data::OpenChestId openChestType, const QVConfig::EquipData::CompEntity& comp);
    void OnAgainBtnClick();
    void OnBackBtnClick() { UI_Close(); }

    const ChestRepeat& repeat() const { return repeat_; }
    const std::string& boxArt() const { return boxArt_; }
    const std::shared_ptr<IScriptCell>& itemCell() const { return cell_; }

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;
    void OnEnable() override;

private:
    void Display();

    ChestRepeat repeat_;
    std::string boxArt_;
    std::shared_ptr<IScriptCell> cell_;

    BOOST_DESCRIBE_CLASS(GetEquipVC, (Ombrel::UIFramework::AWindowControllerT<GetEquipProperties>), (parts),
                         (), ())
};

// A cell of a result list: transparent when it takes its item, shown by its own reveal clip (which drives
// "contentAlpha", the content group's alpha).
class ItemCellView : public Kestrum::UI::UIListItemViewBase, public engine::IAnimatedProperties {
    ENGINE_COMPONENT_DECLARED(ItemCellView)
public:
    engine::Ptr<engine::Transform> m_CellRoot;
    engine::Ptr<engine::CanvasGroup> m_ContentGroup;
    engine::Ptr<engine::Animation> m_Animation;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    void OnRelease() override;
    bool SetAnimatedProperty(std::string_view property, float value) override;
    const std::shared_ptr<IScriptCell>& scriptCell() const { return cell_; }

protected:
    void Awake() override;

private:
    std::shared_ptr<IScriptCell> cell_;

    BOOST_DESCRIBE_CLASS(ItemCellView, (Kestrum::UI::UIListItemViewBase),
                         (m_CellRoot, m_ContentGroup, m_Animation), (), ())
};

// The ten-draw window: reveals its items one by one and stops at each fighter to show it.
class GetItemTenVC : public Ombrel::UIFramework::AWindowControllerT<GetItemTenProperties> {
    ENGINE_COMPONENT_DECLARED(GetItemTenVC)
public:
    engine::Ptr<engine::Button> backBtn;
    engine::Ptr<TextLocalization> backCaption;
    engine::Ptr<Kestrum::UI::UIListView> listView;
    engine::Ptr<engine::Animation> animation;
    engine::Ptr<engine::Image> boxOpenImage;
    engine::Ptr<engine::Image> boxCloseImage;
    std::string boxAtlas = "UISprite/ChestBoxes";
    ChestBoxArt normalBox;
    ChestBoxArt upBox;
    float m_ItemsAnimDelay = 3.0f;
    float m_ItemAnimInt = 0.7f;
    float m_ItemFighterAnimInt = 3.5f;
    std::string m_ItemAnimName = "FighterMatCell_Anim_General";
    std::string m_ItemFighterAnimName = "FighterMatCell_Anim_Player";
    std::string m_AnimClipName = "Get10EquipView_1";

    void OnBackBtnClick();
    // The fighter show reports back: 1 when it was cut short.
    void OnFighterShowClosed(int32_t value);

    bool fighterShowing() const { return fighterShowing_; }
    bool skipped() const { return skipped_; }
    bool finished() const { return finished_; }
    // How many items the reveal has played so far.
    int32_t revealed() const { return revealed_; }
    const std::string& boxArt() const { return boxArt_; }

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;
    void OnEnable() override;

private:
    engine::Routine Reveal();
    // Waits `seconds` of frame time; a skip ends the wait.
    engine::Routine WaitUnlessSkipped(float seconds);
    void ShowFighter(int32_t fighterId);
    void JumpOwnClipToEnd();

    bool fighterShowing_ = false;
    bool skipped_ = false;
    bool finished_ = false;
    bool revealPending_ = false;
    int32_t revealed_ = 0;
    std::string boxArt_;
    engine::Coroutine revealRoutine_;

    BOOST_DESCRIBE_CLASS(GetItemTenVC, (Ombrel::UIFramework::AWindowControllerT<GetItemTenProperties>),
                         (backBtn, backCaption, listView, animation, boxOpenImage, boxCloseImage, boxAtlas,
                          normalBox, upBox, m_ItemsAnimDelay, m_ItemAnimInt, m_ItemFighterAnimInt,
                          m_ItemAnimName, m_ItemFighterAnimName, m_AnimClipName),
                         (), ())
};

// The panel over the ten-draw window that shows a drawn fighter in 3D.
class GetFighterShowVC : public Ombrel::UIFramework::APanelControllerT<GetFighterShowProperties> {
    ENGINE_COMPONENT_DECLARED(GetFighterShowVC)
public:
    engine::Ptr<engine::Text> nameText;
    engine::Ptr<engine::Transform> rarityGroup;
    engine::Ptr<engine::RawImage> fighterImage;
    engine::Ptr<engine::Button> backBtn;
    engine::Ptr<engine::Animation> animation;
    std::string m_AnimClipName = "GetFighterShowView";

    void OnBackBtnClick();

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;
    void OnEnable() override;
    void WhileHiding() override;

private:
    engine::Routine SkipToEnd();
    void HideAndReport(int32_t value);

    BOOST_DESCRIBE_CLASS(GetFighterShowVC, (Ombrel::UIFramework::APanelControllerT<GetFighterShowProperties>),
                         (nameText, rarityGroup, fighterImage, backBtn, animation, m_AnimClipName), (), ())
};

// The ten-equipment window: up to ten parts at once, one slot each.
class GetEquipTenVC : public Ombrel::UIFramework::AWindowControllerT<GetEquipTenProperties> {
    ENGINE_COMPONENT_DECLARED(GetEquipTenVC)
public:
    std::vector<engine::Ptr<engine::Transform>> slots;
    engine::Ptr<engine::Button> backBtn;

    void OnBackBtnClick() { UI_Close(); }
    const std::vector<std::shared_ptr<IScriptCell>>& cells() const { return cells_; }

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;

private:
    std::vector<std::shared_ptr<IScriptCell>> cells_;

    BOOST_DESCRIBE_CLASS(GetEquipTenVC, (Ombrel::UIFramework::AWindowControllerT<GetEquipTenProperties>),
                         (slots, backBtn), (), ())
};

// Every clip of a legacy animation back at its start and stopped (played, time 0, sampled, disabled).
void RewindAllClips(engine::Animation* animation);
// One clip at its end and stopped (played, normalised time 1, sampled, disabled).
void JumpClipToEnd(engine::Animation* animation, const std::string& clip);
