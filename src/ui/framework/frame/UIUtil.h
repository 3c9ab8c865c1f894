/*
 * Declares the shared UI helpers as static methods, together with the small settlement records of
 * UICommon. Callers pass in the parent and template, and the helpers change the parent's children
 * directly. What persists between calls is the preview cell map and the cached config.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/ItemDropBundle.h"
#include "config/ItemViewInfo.h"
#include "config/UnitData.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lua/LuaValue.h"

class BaseConfig;

// Small UI operations many screens share. Main thread only.
class UIUtil {
public:
    // Safe to repeat with a new count, since children are kept and only switched on or off.
    static void DisplayItems(engine::Transform* parent, const engine::GameObject* templ, int32_t count);
    static void DisplayRatingItems(engine::Transform* parent, const engine::Image* templ, int32_t count);
    // Shows a single tier at a time, unlike DisplayRatingItems, which mixes two colours in one
    // row.
    static void DisplayFighterRating(engine::Transform* parent, const engine::Image* templ, int32_t count);
    static std::string GetFighterStarSprite(int32_t starIndex);
    static void CreateStars(engine::Transform* parent, const engine::GameObject* star, int32_t starCount);

    static void DisplayFighterRarity(const UnitData::FighterDef& fighter, engine::Transform* rarityGroup);
    static void DisplayRarity(const UnitData::FighterRarityDef& rarity, engine::Transform* rarityGroup);

    // Rebuilds the list on each call, so pointers to earlier children must not be kept.
    static void DisplayBattleReward(engine::Transform* parent, const engine::GameObject* itemTemplate,
                                    const std::vector<QVConfig::ItemDropBundle>& bundles);
    // Another name for DisplayBattleReward with the same behaviour.
    static void DisplayRwdItems(engine::Transform* parent, const engine::GameObject* itemTemplate,
                                const std::vector<QVConfig::ItemDropBundle>& bundles) {
        DisplayBattleReward(parent, itemTemplate, bundles);
    }
    static void DisplayObjPreviewIcon(engine::Transform* parent, const engine::GameObject* templ,
                                      const std::vector<int32_t>* previewIds);
    // A bare nullptr as the last argument is ambiguous between the two overloads, so pass a typed
    // pointer. The list is read during the call and its address is not stored.
    static void DisplayObjPreviewIcon(engine::Transform* parent, const engine::GameObject* templ,
                                      const std::vector<QVConfig::ItemViewInfo>* infos);

    // origPos is the resting place: the hint enters from origPos - posOffset and leaves towards
    // origPos + posOffset.
    static void ShowSimpleHint(engine::CanvasGroup* alphaGroup, engine::Vector3 origPos,
                               engine::Vector3 posOffset, float fadeDuration, float duration);
    static engine::Vector3 WorldToUILocalPoint(const engine::Camera* worldCamera,
                                               const engine::Camera* uiCamera, engine::Vector3 worldPos,
                                               const engine::RectTransform* rect);
    // Null for a null object or when no canvas is found above it.
    static engine::Canvas* GetRootCanvas(const engine::GameObject* go);
    // Null when root is null; a null dropdown leaves the blocker's sorting layer and order at
    // their defaults. refParent has no effect.
    static engine::Button* CreateBlocker(engine::Canvas* root, const engine::Canvas* dropdown,
                                         const engine::Transform* refParent);

    static std::string DisplayRequireCount(int32_t currCount, int32_t requireCount);
    // Short forms with K, M, B and T; a negative number shortens its magnitude and keeps its sign.
    static std::string AbbreviateNumber(int64_t number);

    // A sprite of an atlas; the atlas owns it, the image only points at it. None when it is missing.
    static std::shared_ptr<engine::Sprite> AtlasSprite(std::string_view atlas, std::string_view name);

    // The script cells made under each parent by DisplayObjPreviewIcon.
    static inline std::map<const engine::Transform*, std::vector<QVLua::LuaTable>> objPreviewLuaTableDic;

private:
    // Filled on first use by the id overload of DisplayObjPreviewIcon and empty until then.
    static std::shared_ptr<BaseConfig> baseConfig;
    static const engine::RunScope::Entry runScope_;
};

// Plain value records whose members start at zero, so a partly filled one holds no indeterminate
// data.
struct UICommon {
    struct BattleSettleItem {
        int32_t fmt = 0;
        float pctValue = 0.0f;
        int32_t goalCount = 0;
        int32_t completedCount = 0;
    };
    struct ExpSettleItem {
        int32_t level = 0;
        float weight = 0.0f;
        // The experience amounts are 64-bit, so storing them in an int32_t would cut large totals.
        int64_t expFrom = 0;
        int64_t expTo = 0;
        int64_t fullExp = 0;
    };
};
