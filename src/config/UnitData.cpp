/*
 * Fills in the derived parts of the unit records: summed battle attributes, parsed rarity colours,
 * and the extra-skill slots of a fighter entity. The slots are created locked from the entity's
 * definition, then the Update methods set their unlocked flags from the current level and star, so
 * creation has to come first.
 */
#include "config/UnitData.h"

#include "config/Wrapping.h"
#include "engine/core/Debug.h"

namespace UnitData {

void EntityLevel::AddToBattleAttr(BattleAttr& attr) const {
    attr.hpMAX = wrapping::Add(attr.hpMAX, hpMAX);
    attr.atk = wrapping::Add(attr.atk, atk);
    attr.def = wrapping::Add(attr.def, def);
}

namespace {

void ParseColor(const std::string& text, engine::Color32& out, int32_t rarityId) {
    if (engine::ColorUtility::TryParseHtmlString(text, out)) return;
    engine::Debug::LogWarning("Fighter rarity " + std::to_string(rarityId) + ": \"" + text +
                              "\" is no colour; clear black is used.");
}

// Items share the definition's lifetime, so an entity never points into a dropped definition.
void AppendLocked(std::vector<FighterExtraItem>& items, const std::shared_ptr<const FighterDef>& def,
                  const std::vector<FighterExtraAttr>& attrs) {
    // attrs must be a list inside def. The loop binds by reference because the element's own
    // address is stored, so that list must not reallocate while items point into it.
    for (const FighterExtraAttr& attr : attrs)
        items.push_back({std::shared_ptr<const FighterExtraAttr>(def, &attr), false, false});
}

}  // namespace

void FighterRarityDef::ParseColors() {
    ParseColor(sLightColor, sLightColorVal, id);
    ParseColor(sLabelBeginColor, sLabelBeginColorVal, id);
    ParseColor(sLabelEndColor, sLabelEndColorVal, id);
}

void FighterEntity::CreateExtraItems() {
    extraItems.clear();
    if (def) AppendLocked(extraItems, def, def->levelExtraAttrs);
}

void FighterEntity::CreateStarExtraItems() {
    if (def) AppendLocked(starExtraItems, def, def->starExtraAttrs);
}

void FighterEntity::UpdateExtraItems() {
    // The bound is inclusive: unlockValue 10 is locked at level 9 and open at 10. The flag is
    // recomputed both ways, so a lower level locks the slot again.
    for (FighterExtraItem& item : extraItems)
        if (item.attr) item.unlocked = level >= item.attr->unlockValue;
}

void FighterEntity::UpdateStarExtraItems() {
    for (FighterExtraItem& item : starExtraItems)
        if (item.attr) item.unlocked = star >= item.attr->unlockValue;
}

}  // namespace UnitData
