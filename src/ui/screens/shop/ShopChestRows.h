#pragma once

// The shop's chest offers in its rows 1 to 4: which way each chest opens now (a key the player holds, a
// free open once the cool-down has run out, or diamonds), what each offer shows for that, and which chest
// each button asks the scripts to open. The scripts count the opens, start the cool-downs and charge the
// price; the shop only reads the records and routes the press.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class BaseConfig;
namespace Veltrane::Data {
class OpenChestConfig;
}

// The chest offers' controls, set in the shop's template: the buttons and the boxes of each way...
struct ShopChestButtons {
    // -- the seven offers' buttons and the six preview buttons --
    engine::Ptr<engine::Button> m_GetLowEquipBtn, m_GetHighEquipBtn, m_GetHighEquip10Btn, m_GetEquipMatBtn,
        m_GetFighterMatBtn, m_GetFighterMat10Btn, m_GetGemBtn;
    engine::Ptr<engine::Button> m_LowEquipPRBtn, m_HighEquipPRBtn, m_HighEquip10PRBtn, m_EquipMatPRBtn,
        m_FighterMatPRBtn, m_FighterMat10PRBtn;
    // -- the single chests' boxes, shown by their store items --
    engine::Ptr<engine::GameObject> m_LowEquipBox, m_HighEquipBox, m_EquipMatBox, m_FighterMatBox, m_GemBox;
    // -- per offer: the free, diamond and key ways --
    engine::Ptr<engine::GameObject> m_LowFreeBox, m_LowDiamondBox, m_LowKeyBox;
    engine::Ptr<engine::GameObject> m_HighFreeBox, m_HighDiamondBox, m_HighKeyBox;
    engine::Ptr<engine::GameObject> m_EquipMatFreeBox, m_EquipMatDiamondBox, m_EquipMatKeyBox;
    engine::Ptr<engine::GameObject> m_FighterMatFreeBox, m_FighterMatDiamondBox, m_FighterMatKeyBox;
    engine::Ptr<engine::GameObject> m_GemFreeBox, m_GemDiamondBox, m_GemKeyBox;
};
BOOST_DESCRIBE_STRUCT(ShopChestButtons, (),
                      (m_GetLowEquipBtn, m_GetHighEquipBtn, m_GetHighEquip10Btn, m_GetEquipMatBtn,
                       m_GetFighterMatBtn, m_GetFighterMat10Btn, m_GetGemBtn, m_LowEquipPRBtn, m_HighEquipPRBtn,
                       m_HighEquip10PRBtn, m_EquipMatPRBtn, m_FighterMatPRBtn, m_FighterMat10PRBtn, m_LowEquipBox,
                       m_HighEquipBox, m_EquipMatBox, m_FighterMatBox, m_GemBox, m_LowFreeBox, m_LowDiamondBox,
                       m_LowKeyBox, m_HighFreeBox, m_HighDiamondBox, m_HighKeyBox, m_EquipMatFreeBox,
                       m_EquipMatDiamondBox, m_EquipMatKeyBox, m_FighterMatFreeBox, m_FighterMatDiamondBox,
                       m_FighterMatKeyBox, m_GemFreeBox, m_GemDiamondBox, m_GemKeyBox))

// ...and what the offers write and show.
struct ShopChestLabels {
    // -- prices, keys, red dots, cool-downs, free counts --
    engine::Ptr<engine::Text> m_LowDiamondText, m_HighDiamondText, m_EquipMatDiamondText, m_FighterMatDiamondText,
        m_GemDiamondText;
    engine::Ptr<engine::Text> m_LowKeyText, m_HighKeyText, m_EquipMatKeyText, m_FighterMatKeyText, m_GemKeyText;
    engine::Ptr<engine::Image> m_LowKeyIcon, m_HighKeyIcon, m_EquipMatKeyIcon, m_FighterMatKeyIcon, m_GemKeyIcon;
    engine::Ptr<engine::GameObject> m_FreeRedDot, m_HighRedDot, m_EquipMatFreeRedDot, m_FighterMatFreeRedDot,
        m_GemFreeRedDot;
    engine::Ptr<engine::Text> m_FreeEquipTimeText, m_FreeHighEquipTimeText, m_FreeEquipMatTimeText,
        m_FreeFighterMatTimeText, m_FreeGemTimeText;
    engine::Ptr<engine::Text> m_FreeEquipCountText, m_FreeEquipMatCountText, m_FreeFighterMatCountText,
        m_FreeGemCountText;
    // -- the material and gem rows' top blocks and description boxes --
    engine::Ptr<engine::RectTransform> m_EquipMatTopRect, m_FighterMatTopRect, m_GemTopRect;
    engine::Ptr<engine::GameObject> m_EquipMatDescBox, m_FighterMatDescBox, m_GemDescBox;
    // -- the ten-chest offers' full and reduced prices --
    engine::Ptr<engine::Text> m_HighOrignalDiamondText, m_HighNewDiamondText, m_FighterMatOrignalDiamondText,
        m_FighterMatNewDiamondText;
};
BOOST_DESCRIBE_STRUCT(ShopChestLabels, (),
                      (m_LowDiamondText, m_HighDiamondText, m_EquipMatDiamondText, m_FighterMatDiamondText,
                       m_GemDiamondText, m_LowKeyText, m_HighKeyText, m_EquipMatKeyText, m_FighterMatKeyText,
                       m_GemKeyText, m_LowKeyIcon, m_HighKeyIcon, m_EquipMatKeyIcon, m_FighterMatKeyIcon,
                       m_GemKeyIcon, m_FreeRedDot, m_HighRedDot, m_EquipMatFreeRedDot, m_FighterMatFreeRedDot,
                       m_GemFreeRedDot, m_FreeEquipTimeText, m_FreeHighEquipTimeText, m_FreeEquipMatTimeText,
                       m_FreeFighterMatTimeText, m_FreeGemTimeText, m_FreeEquipCountText, m_FreeEquipMatCountText,
                       m_FreeFighterMatCountText, m_FreeGemCountText, m_EquipMatTopRect, m_FighterMatTopRect,
                       m_GemTopRect, m_EquipMatDescBox, m_FighterMatDescBox, m_GemDescBox, m_HighOrignalDiamondText,
                       m_HighNewDiamondText, m_FighterMatOrignalDiamondText, m_FighterMatNewDiamondText))

// All of them, one field of the window (a describing list holds at most 64 names, hence the two halves).
// A copied window points them at its own copies, as it does its other references.
struct ShopChestControls : ShopChestButtons, ShopChestLabels {
    void RemapTargets(const engine::ObjectRemap& map) { engine::detail::RemapDescribedFields(*this, map); }
};
BOOST_DESCRIBE_STRUCT(ShopChestControls, (ShopChestButtons, ShopChestLabels), ())

// The offers' state and routing over the controls above (owned by the shop window, which lives as long).
// The chest table and the item table come from the shop's properties on each refresh; the records and the
// player's items from the product and common models in the game context.
class ShopChestRows {
public:
    // Store item ids of the reward previews the preview buttons open.
    static constexpr int32_t kLowEquipPreview = 1, kHighEquipPreview = 2, kHighEquip10Preview = 3,
                             kEquipMatPreview = 15, kFighterMatPreview = 16, kFighterMat10Preview = 17;
    // How far a material or gem row's top block moves up while its free open shows.
    static constexpr float kFreeTopLift = 35.0f;

    // Once, when the window is made: the controls to drive (they outlive the rows), the buttons' handlers
    // (the previews call `preview` with the store item id) and the top blocks' first heights.
    void Wire(const ShopChestControls& controls, std::function<void(int32_t)> preview);
    // The tables of the current opening.
    void SetTables(std::shared_ptr<Veltrane::Data::OpenChestConfig> chests, std::shared_ptr<BaseConfig> items) {
        chests_ = std::move(chests);
        items_ = std::move(items);
    }
    // Flags, cool-down texts and the offers' look for the UTC second `now`.
    void Refresh(int32_t now);

    // -- the presses (the flags as of the last refresh) --
    void OnClickLowEquip();
    void OnClickHighEquip();
    void OnClickHighEquip10();
    void OnClickEquipMat();
    void OnClickFighterMat();
    void OnClickFighterMat10();
    void OnClickGem();
    // The open request to the scripts: 1008 on "ProductController".
    static void OpenChest(int32_t chestId, bool byRv, int32_t continuousCount);

    // Free ready and free opens left, both.
    bool IsCanGetFreeLowEquip() const { return isCanGetFreeLowEquip && isHaveFreeLowEquipCount; }
    bool IsCanGetFreeEquipMat() const { return isCanGetFreeEquipMat && isHaveFreeEquipMatCount; }
    bool IsCanGetFreeFighterMat() const { return isCanGetFreeFighterMat && isHaveFreeFighterCount; }
    bool IsCanGetFreeGemBox() const { return isCanGetFreeGemBox && isHaveFreeGemCount; }

    // -- the flags --
    bool isCanGetFreeLowEquip = false, isCanGetFreeHighEquip = false, isCanGetFreeEquipMat = false,
         isCanGetFreeFighterMat = false, isCanGetFreeGemBox = false;
    bool isHaveFreeLowEquipCount = false, isHaveFreeEquipMatCount = false, isHaveFreeFighterCount = false,
         isHaveFreeGemCount = false;
    bool isHaveLowEquipKey = false, isHaveHighEquipKey = false, isHaveEquipMatKey = false,
         isHaveFighterMatKey = false, isHaveGemBoxKey = false;
    // The top blocks' heights when the window was made.
    float equipMatTopRectY = 0.0f, fighterMatTopRectY = 0.0f, gemTopRectY = 0.0f;

private:
    // One material or gem offer: its chests, its controls and its flags.
    struct MatOffer;
    struct Chest;
    Chest Read(int32_t chestId, int32_t now) const;
    bool KeyHeld(int32_t keyChestId) const;
    void RefreshLowEquip(int32_t now);
    void RefreshHighEquip(int32_t now);
    void RefreshTenOffers();
    void RefreshMatOffer(const MatOffer& offer, int32_t now);
    void ShowKey(int32_t keyChestId, engine::Text* text, engine::Image* icon) const;
    void ClickMatOffer(const MatOffer& offer) const;
    MatOffer EquipMat();
    MatOffer FighterMat();
    MatOffer Gem();

    // Set by Wire; a copied window wires its own.
    const ShopChestControls* controls_ = nullptr;
    const ShopChestControls& c() const { return *controls_; }
    std::shared_ptr<Veltrane::Data::OpenChestConfig> chests_;
    std::shared_ptr<BaseConfig> items_;
};
