/*
 * Fills UI containers from counts, rarity data and item lists, and offers hint, coordinate, canvas
 * and number helpers. The display methods share one pattern: instantiate a template under the
 * parent until enough children exist, then show, hide or fill each child by its position. Item
 * icons are drawn by Lua cells that NewCell creates and Refresh updates. Reward cells are dropped
 * after one refresh, while preview cells stay in objPreviewLuaTableDic for the next call. That map
 * and the cached baseConfig are static state, both registered with RunScope at the end.
 */
#include "ui/framework/frame/UIUtil.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "config/BaseConfig.h"
#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/RunScope.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/GameContext.h"
#include "foundation/ResourceManager.h"
#include "lua/LuaClient.h"
#include "lua/LuaGameTypes.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/widgets/GradientText.h"

std::shared_ptr<BaseConfig> UIUtil::baseConfig;

namespace {

// Returns null when nothing was instantiated. Callers that loop on childCount must then stop,
// because the count would never rise. With unitScale false the copy keeps the scale it was created
// with.
engine::GameObject* Grow(engine::Transform* parent, const engine::GameObject* templ, bool unitScale) {
    engine::GameObject* go = engine::Instantiate(templ, parent, false);
    if (go != nullptr && unitScale) go->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    return go;
}

// A script cell made by `constructor` for `root`; none when the scripts make none or fail.
std::optional<QVLua::LuaTable> NewCell(const char* constructor, engine::Transform* root) {
    try {
        auto results = QVLua::LuaClient::CallLua(constructor, {root, QVLua::LuaArg(), true});
        if (results.empty()) return std::nullopt;
        if (results.front().type() != QVLua::LuaValue::Type::Table) return std::nullopt;
        return results.front().table();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[UIUtil] ") + constructor + " failed: " + e.what());
        return std::nullopt;
    }
}

// The info is copied into the std::any, so the script never holds a reference to the caller's
// object. If the conversion yields nothing, the method is called with an empty argument. A script
// error is logged here, so the remaining items are still filled.
void Refresh(const QVLua::LuaTable& cell, const QVConfig::ItemViewInfo& info) {
    try {
        QVLua::LuaClient::CallMethod(cell, "RefreshWithItemVI",
                                     {QVLua::ArgFromAny(std::any(info)).value_or(QVLua::LuaArg())});
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[UIUtil] RefreshWithItemVI failed: ") + e.what());
    }
}

}  // namespace

std::shared_ptr<engine::Sprite> UIUtil::AtlasSprite(std::string_view atlas, std::string_view name) {
    engine::Sprite* s = Veltrane::ResourceManager::LoadAtlasedSprite(atlas, name);
    // The deleter does nothing, so dropping the last pointer does not free the sprite, and holding
    // one does not keep it alive.
    return s != nullptr ? std::shared_ptr<engine::Sprite>(s, [](engine::Sprite*) {}) : nullptr;
}

// Existing children are reused and surplus ones are hidden, not destroyed: with five children and
// a count of 3, the last two become inactive. A count of zero or less hides them all. Without a
// template, only the children already present can be shown.
void UIUtil::DisplayItems(engine::Transform* parent, const engine::GameObject* templ, int32_t count) {
    if (parent == nullptr) return;
    while (templ != nullptr && parent->childCount() < count)
        if (Grow(parent, templ, true) == nullptr) break;
    for (int32_t i = 0; i < parent->childCount(); ++i)
        parent->GetChild(i)->gameObject()->SetActive(i < count);
}

void UIUtil::DisplayRatingItems(engine::Transform* parent, const engine::Image* templ, int32_t count) {
    if (parent == nullptr) return;
    const int32_t max = GameConst::MAX_STAR_COUNT;
    // Growth stops at the maximum even for a larger count; the excess is shown by colour instead
    // of by more stars.
    while (templ != nullptr && parent->childCount() < std::min(count, max))
        if (Grow(parent, templ->gameObject(), false) == nullptr) break;
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        auto* image = parent->GetChild(i)->GetComponentInChildren<engine::Image>(true);
        if (image == nullptr) continue;
        const bool shown = i < count;
        image->SetEnabled(shown);
        image->gameObject()->SetActive(shown);
        // Stars beyond the maximum turn the first ones red. If the maximum were 5, a count of 7
        // would give 2 at i = 0, 1 at i = 1 and 0 at i = 2, so two red stars are followed by three
        // yellow ones.
        const bool red = count - i - max >= 1;
        image->SetSprite(AtlasSprite(GameConst::UI_SPRITE_ATLAS_COMMON,
                                     red ? GameConst::RED_STAR_NAME : GameConst::YELLOW_STAR_NAME));
    }
}

void UIUtil::DisplayFighterRating(engine::Transform* parent, const engine::Image* templ, int32_t count) {
    if (parent == nullptr) return;
    const int32_t max = GameConst::MAX_FIGHTER_STAR_COUNT;
    while (templ != nullptr && parent->childCount() < std::min(count, max))
        if (Grow(parent, templ->gameObject(), false) == nullptr) break;
    // Rounds up, so each full row of stars completes a tier. If the maximum were 5, counts 1 to 5
    // would be tier 1 and 6 to 10 tier 2; a count of 0 gives tier 0.
    const int32_t tier = (count + max - 1) / max;
    int32_t shown = count % max;
    // An exact multiple leaves remainder 0 but means a full row: with a maximum of 5, a count of
    // 10 is tier 2 with five stars, not none. The tier check keeps a count of 0 empty.
    if (shown == 0 && tier > 0) shown = max;
    const std::string sprite = GetFighterStarSprite(tier);
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        auto* image = parent->GetChild(i)->GetComponentInChildren<engine::Image>(true);
        if (image == nullptr) continue;
        image->SetSprite(AtlasSprite(GameConst::UI_SPRITE_ATLAS_COMMON, sprite));
        image->gameObject()->SetActive(i < shown);
    }
}

// The digit in the sprite name does not follow the tier, as tier 2 uses img4, so the name cannot
// be computed from the index. Tier 0 and tiers above 4 share the default sprite.
std::string UIUtil::GetFighterStarSprite(int32_t starIndex) {
    switch (starIndex) {
        case 1:
            return "common_star_img1";
        case 2:
            return "common_star_img4";
        case 3:
            return "common_star_img5";
        case 4:
            return "common_star_img6";
        default:
            return "common_star_img2";
    }
}

// Only adds: nothing is reused or removed, so two calls with 3 leave six stars. A caller that
// redraws must empty the parent first.
void UIUtil::CreateStars(engine::Transform* parent, const engine::GameObject* star, int32_t starCount) {
    if (parent == nullptr || star == nullptr) return;
    for (int32_t i = 0; i < starCount; ++i)
        if (engine::GameObject* go = engine::Instantiate(star, parent, false)) go->SetActive(true);
}

void UIUtil::DisplayFighterRarity(const UnitData::FighterDef& fighter, engine::Transform* rarityGroup) {
    // A fighter without a rarity definition leaves the group as it was, including colours from an
    // earlier call.
    if (fighter.rarityDef) DisplayRarity(*fighter.rarityDef, rarityGroup);
}

void UIUtil::DisplayRarity(const UnitData::FighterRarityDef& rarity, engine::Transform* rarityGroup) {
    if (rarityGroup == nullptr) return;
    // The parts are found by child name, so renaming "Light" or "Text" in the layout makes that
    // part silently stay unchanged.
    if (engine::Transform* light = rarityGroup->Find("Light"))
        if (auto* g = light->GetComponent<engine::Graphic>()) g->SetColor(rarity.sLightColorVal);
    if (engine::Transform* text = rarityGroup->Find("Text")) {
        if (auto* gradient = text->GetComponent<GradientText>()) {
            gradient->OneColor = rarity.sLabelBeginColorVal;
            gradient->TwoColor = rarity.sLabelEndColorVal;
            gradient->SetAllDirty();
        }
        if (auto* label = text->GetComponent<engine::Text>())
            label->SetText(TextLocalization::GetLocalization(rarity.label));
    }
}

void UIUtil::DisplayBattleReward(engine::Transform* parent, const engine::GameObject* itemTemplate,
                                 const std::vector<QVConfig::ItemDropBundle>& bundles) {
    if (parent == nullptr) return;
    // Runs from the last child down, because immediate destruction shifts the later indices. It
    // also comes before the template check, so a null template still empties the list.
    for (int32_t i = parent->childCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(parent->GetChild(i)->gameObject());
    if (itemTemplate == nullptr) return;
    for (const QVConfig::ItemDropBundle& bundle : bundles) {
        engine::GameObject* go = Grow(parent, itemTemplate, true);
        if (go == nullptr) continue;
        auto cell = NewCell("BaseItemCellGet.new", go->transform());
        // The instantiated object stays under the parent even when no script cell could be made
        // for it.
        if (!cell) continue;
        Refresh(*cell, Veltrane::Data::ItemUtil::ToItemViewInfo(bundle));
    }
}

void UIUtil::DisplayObjPreviewIcon(engine::Transform* parent, const engine::GameObject* templ,
                                   const std::vector<int32_t>* previewIds) {
    // A null or empty id list returns here and keeps the current icons, whereas an empty list of
    // infos given to the other overload removes every child.
    if (previewIds == nullptr || previewIds->empty()) return;
    if (!baseConfig && GameContext::Main().Contains<BaseConfig>())
        baseConfig = GameContext::Retrieve<BaseConfig>();
    std::vector<QVConfig::ItemViewInfo> infos;
    // Ids without a definition are skipped, so later icons move up. With no config at all the list
    // stays empty, and the call below clears the parent.
    for (int32_t id : *previewIds)
        if (auto def = baseConfig ? baseConfig->GetObjPreviewDef(id) : nullptr)
            infos.push_back(Veltrane::Data::ItemUtil::ToItemViewInfo(*def));
    DisplayObjPreviewIcon(parent, templ, &infos);
}

void UIUtil::DisplayObjPreviewIcon(engine::Transform* parent, const engine::GameObject* templ,
                                   const std::vector<QVConfig::ItemViewInfo>* infos) {
    if (infos == nullptr || parent == nullptr) return;
    // The first call for a parent creates an empty entry. The key is the parent's address, and the
    // map does not keep that object alive.
    std::vector<QVLua::LuaTable>& cells = objPreviewLuaTableDic[parent];
    const auto count = static_cast<int32_t>(infos->size());
    // Trims from the end so the remaining positions do not shift: with five children and three
    // infos, child 4 goes first and then child 3, each with the cell at the same index.
    for (int32_t i = parent->childCount() - 1; i >= count; --i) {
        if (i < static_cast<int32_t>(cells.size())) cells.erase(cells.begin() + i);
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        child->SetActive(false);
        engine::Object::DestroyImmediate(child);
    }
    for (int32_t i = 0; i < count; ++i) {
        engine::GameObject* child = i < parent->childCount()
                                        ? parent->GetChild(i)->gameObject()
                                        : (templ != nullptr ? Grow(parent, templ, true) : nullptr);
        if (child == nullptr) continue;
        if (i >= static_cast<int32_t>(cells.size())) {
            auto cell = NewCell("BaseItemCell.new", child->transform());
            if (!cell) continue;
            cells.push_back(*cell);
        }
        Refresh(cells[static_cast<size_t>(i)], (*infos)[static_cast<size_t>(i)]);
    }
}

void UIUtil::ShowSimpleHint(engine::CanvasGroup* group, engine::Vector3 origPos, engine::Vector3 posOffset,
                            float fadeDuration, float duration) {
    if (group == nullptr) return;
    engine::GameObject* go = group->gameObject();
    engine::Transform* t = group->transform();
    go->SetActive(true);
    // Tweens left from an earlier hint would still drive the alpha and position, so both targets
    // are cleared before new values are set.
    engine::Tweens::Kill(group);
    engine::Tweens::Kill(t);
    group->SetAlpha(0.0f);
    engine::DOFade(group, 1.0f, 0.3f);
    t->SetLocalPosition(origPos - posOffset);
    engine::DOLocalMove(t, origPos, fadeDuration);
    // The fade times are fixed and ignore the parameters: in from 0 to 0.3, out from 0.6 to 0.9.
    engine::DOFade(group, 0.0f, 0.3f)->SetDelay(0.6f);
    engine::Ptr<engine::GameObject> target = go;
    // The exit move starts after duration, and its end hides the object. With fadeDuration 0.3 and
    // duration 0.6 that is at 0.9, together with the fade. A duration shorter than fadeDuration
    // would make both moves run on the transform at once.
    engine::DOLocalMove(t, origPos + posOffset, fadeDuration)->SetDelay(duration).OnComplete([target] {
        // The object may be destroyed while the tween waits, hence the check.
        if (target) target->SetActive(false);
    });
}

engine::Vector3 UIUtil::WorldToUILocalPoint(const engine::Camera* worldCamera, const engine::Camera* uiCamera,
                                            engine::Vector3 worldPos, const engine::RectTransform* rect) {
    // Each step needs its own camera: the world camera projects the point to the screen, and the
    // UI camera brings it into the space of rect. The result therefore suits objects positioned
    // relative to rect.
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(worldCamera, worldPos);
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, uiCamera, local);
    return engine::Vector3(local.x, local.y, 0.0f);
}

engine::Canvas* UIUtil::GetRootCanvas(const engine::GameObject* go) {
    if (go == nullptr) return nullptr;
    std::vector<engine::Canvas*> canvases = go->GetComponentsInParent<engine::Canvas>(false);
    if (canvases.empty()) return nullptr;
    for (engine::Canvas* c : canvases)
        if (c->isRootCanvas()) return c;
    // When no canvas reports itself as root, the last one found is used.
    return canvases.back();
}

// Builds an invisible button over the whole root canvas, just beneath the dropdown. No click
// handler is attached and nothing here removes the blocker, so both are left to the caller.
engine::Button* UIUtil::CreateBlocker(engine::Canvas* root, const engine::Canvas* dropdown,
                                      const engine::Transform* refParent) {
    if (root == nullptr) return nullptr;
    engine::GameObject* blocker = engine::GameObject::Create("Blocker");
    auto* rt = blocker->AddComponent<engine::RectTransform>();
    blocker->transform()->SetParent(root->transform(), false);
    // Anchors at opposite corners with a zero size delta make the blocker follow the size of the
    // root canvas.
    rt->SetAnchorMin(engine::Vector2(0, 0));
    rt->SetAnchorMax(engine::Vector2(1, 1));
    rt->SetSizeDelta(engine::Vector2(0, 0));
    auto* canvas = blocker->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    if (dropdown != nullptr) {
        // Sorting orders compare only within one layer, so the layer is copied too. A dropdown at
        // order 10 puts the blocker at 9, above lower content but below the list.
        canvas->SetSortingLayerID(dropdown->sortingLayerID());
        canvas->SetSortingOrder(dropdown->sortingOrder() - 1);
    }
    // The one kind of raycaster there is: the graphic raycaster, added whether or not the reference
    // canvas has one.
    if (blocker->GetComponent<engine::GraphicRaycaster>() == nullptr)
        blocker->AddComponent<engine::GraphicRaycaster>();
    (void)refParent;
    auto* image = blocker->AddComponent<engine::Image>();
    // Fully transparent, yet the image is still needed as the graphic that the raycaster can hit.
    image->SetColor(engine::Color::clear());
    return blocker->AddComponent<engine::Button>();
}

std::string UIUtil::DisplayRequireCount(int32_t currCount, int32_t requireCount) {
    // Only the owned amount is coloured, and an equal amount counts as enough: 3 of 5 is red, 5 of
    // 5 is green.
    return engine::Format(
        currCount < requireCount ? "<color=#EF382C>{0}</color>/{1}" : "<color=#03ff6b>{0}</color>/{1}",
        currCount, requireCount);
}

std::string UIUtil::AbbreviateNumber(int64_t number) {
    static const std::map<uint64_t, std::string> abbrevations = {
        {1000ull, "K"}, {1000000ull, "M"}, {1000000000ull, "B"}, {1000000000000ull, "T"}};
    // The magnitude as unsigned: the smallest 64-bit value has no positive counterpart.
    const uint64_t magnitude =
        number < 0 ? 0ull - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    const std::string sign = number < 0 ? "-" : "";
    // The map is ordered by unit, so walking it backwards tries T first and K last.
    for (auto it = abbrevations.rbegin(); it != abbrevations.rend(); ++it) {
        if (static_cast<float>(it->first) > static_cast<float>(magnitude)) continue;
        const uint64_t quotient = magnitude / it->first;
        // The first decimal is cut, not rounded: 1999 gives remainder 999, 999 / 100 = 9 and
        // "1.9K". For 1234567 the result is "1.2M", and for -1500 it is "-1.5K".
        const uint64_t digit = (magnitude % it->first) / (it->first / 10);
        if (digit == 0) return sign + std::to_string(quotient) + ".0" + it->second;
        return sign + std::to_string(quotient) + "." + std::to_string(digit) + it->second;
    }
    // Below one thousand the number is printed whole with its own sign, so -999 stays "-999".
    return std::to_string(number);
}

namespace {
// The script cells and the table kept are the run's.
const engine::RunScope::Entry previewEntry(
    "UIUtil::objPreviewLuaTableDic", [] { UIUtil::objPreviewLuaTableDic.clear(); },
    [] { return !UIUtil::objPreviewLuaTableDic.empty(); });
}  // namespace
// Once baseConfig is empty, the id overload of DisplayObjPreviewIcon looks it up in GameContext
// again.
const engine::RunScope::Entry UIUtil::runScope_ =
    engine::RunScope::Value("UIUtil::baseConfig", UIUtil::baseConfig);
