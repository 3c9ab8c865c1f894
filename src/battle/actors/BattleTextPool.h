#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "battle/actors/BattleDamageText.h"
#include "foundation/QuarnSingleton.h"

// The scene's store of finished damage numbers: the last one stored is the next one handed out, and new ones
// are copies of the damage-number template, made under the pool's object.
class BattleTextPool : public QuarnSceneSingleton<BattleTextPool> {
    ENGINE_COMPONENT_DECLARED(BattleTextPool)
public:
    static constexpr const char* kTemplatePath = "Effect/BattleDamageText";
    static constexpr const char* kReusedName = "xxxxxxxxxxxxx";

    // None only when the template cannot be had.
    BattleDamageText* GetText();
    void Store(BattleDamageText* damageText);
    void Clear();

    std::vector<engine::Ptr<BattleDamageText>> pool;
    engine::Ptr<BattleDamageText> textPrefab;

    BOOST_DESCRIBE_CLASS(BattleTextPool, (QuarnSceneSingleton<BattleTextPool>), (), (), ())
};
