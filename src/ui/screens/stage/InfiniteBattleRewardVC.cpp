/*
 * Lets the player pick one of several offered equipment entities and hands the pick to the battle.
 * Each opening asks getRandomEquips for the offers, clears the old cells and builds one toggle
 * cell per offer under a shared group. A cell that is switched on highlights itself and passes its
 * entity up; the panel stores it and reveals the confirm button, whose click sends the stored
 * entity to confirmSelectEquip.
 */
#include "ui/screens/stage/InfiniteBattleRewardVC.h"

#include <string>
#include <utility>

#include "config/GameConst.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIUtil.h"

namespace {
using ButtonListener = engine::Button::ButtonClickedEvent::Listener;
}  // namespace

// ---------------------------------------------------------------- offer

void InfiniteBattleRewardPart::Awake() {
    // Init reads the toggle cached here, so a part has to be awake before it is initialised; the
    // panel activates each new cell first.
    toggle = gameObject()->GetComponent<engine::Toggle>();
    if (toggle) toggle->onValueChanged().AddListener<&InfiniteBattleRewardPart::OnToggleChanged>(this);
}

void InfiniteBattleRewardPart::OnToggleChanged(bool on) {
    if (on)
        Select();
    else
        Unselect();
}

// The group comes from the parent, so cells under one parent share it. The name's colour is saved
// here as the one Unselect returns to, so the part must not be highlighted when this runs.
void InfiniteBattleRewardPart::Init(const CompEntity& entity, engine::Transform* parent, Selected callback) {
    equipData = entity;
    transform()->SetParent(parent, false);
    if (toggle && parent != nullptr) toggle->SetGroup(parent->gameObject()->GetComponent<engine::ToggleGroup>());
    if (rewardName) defNameColor = rewardName->color();
    if (rewardIcon && entity.ownerDef)
        if (auto sprite = UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_EQUIP_COMP, entity.ownerDef->iconRes))
            rewardIcon->SetSprite(sprite);
    selectedCallback = std::move(callback);
    if (selectedEffect) selectedEffect->SetActive(false);
    if (rewardName) rewardName->SetText(entity.ownerDef ? TextLocalization::GetLocalization(entity.ownerDef->name) : "");
}

void InfiniteBattleRewardPart::Select() {
    if (rewardName) rewardName->SetColor(highlightNameColor);
    transform()->SetLocalScale(highlightScale);
    if (selectedEffect) selectedEffect->SetActive(true);
    // Unselect makes no such call, so the panel keeps its last pick until another cell replaces
    // it.
    if (selectedCallback) selectedCallback(equipData);
}

void InfiniteBattleRewardPart::Unselect() {
    if (rewardName) rewardName->SetColor(defNameColor);
    transform()->SetLocalScale(engine::Vector3::one());
    if (selectedEffect) selectedEffect->SetActive(false);
}

// ---------------------------------------------------------------- panel

void InfiniteBattleRewardVC::OnPropertiesSet() {
    const std::shared_ptr<InfiniteBattleRewardProperties>& p = Properties();
    if (sureBtn) {
        // The panel can be opened again, so the old listener goes first; otherwise one click would
        // confirm twice.
        sureBtn->onClick().RemoveAllListeners();
        sureBtn->onClick().AddListener(ButtonListener::Bind<&InfiniteBattleRewardVC::OnClickSureBtn>(this));
        sureBtn->gameObject()->SetActive(false);
    }
    selectedEquip = CompEntity();
    eqiups.clear();
    eqiups.reserve(6);
    if (p->getRandomEquips) p->getRandomEquips(eqiups);
    if (equipCellContent) {
        // Counts down because detaching a child shifts the ones after it.
        for (int32_t i = equipCellContent->childCount() - 1; i >= 0; --i) {
            engine::GameObject* child = equipCellContent->GetChild(i)->gameObject();
            if (equipCellPrefab && child == equipCellPrefab->gameObject()) continue;
            // Out of the group at once, so this opening's offers are the only ones it holds.
            child->SetActive(false);
            child->transform()->SetParent(nullptr, false);
            engine::Object::Destroy(child);
        }
    }
    int32_t shown = 0;
    for (const CompEntity& entity : eqiups) {
        if (!equipCellPrefab || !equipCellContent) break;
        InfiniteBattleRewardPart* part = engine::Instantiate(equipCellPrefab.get(), equipCellContent.get(), false);
        if (part == nullptr) continue;
        part->gameObject()->SetActive(true);
        // Numbered in the offered order, so each offer has a path of its own to be pressed by.
        part->gameObject()->SetName("Offer" + std::to_string(++shown));
        part->Init(entity, equipCellContent.get(),
                   [this](const CompEntity& picked) { OnSelectedEquipCell(picked); });
    }
    // Nothing to pick: the battle must still be able to go on.
    if (eqiups.empty() && sureBtn) sureBtn->gameObject()->SetActive(true);
}

void InfiniteBattleRewardVC::OnSelectedEquipCell(const CompEntity& entity) {
    selectedEquip = entity;
    if (sureBtn) sureBtn->gameObject()->SetActive(true);
}

// With no pick made this sends the empty entity set in OnPropertiesSet.
void InfiniteBattleRewardVC::OnClickSureBtn() {
    if (Properties()->confirmSelectEquip) Properties()->confirmSelectEquip(selectedEquip);
}

ENGINE_COMPONENT_DEFINE(InfiniteBattleRewardPart)
ENGINE_COMPONENT_DEFINE(InfiniteBattleRewardVC)
