#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "config/BattleBuffDef.h"
#include "config/BattleCondition.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class BattleEntity;
class BattleUnit;
class EmittingSystem;
class IBattleAttrManager;
class ObjBuffManager;
class IPlayerAircraft;
struct InternalSkillData;
struct UltimateSkillData;

namespace engine {
class Transform;
}

// The object a buff manager applies its buffs to, seen through every kind a buff class may ask for.
// A manager fills the kinds its owner is; a buff takes the one its class needs.
struct BuffOwner {
    IBattleAttrManager* attrManager = nullptr;
    BattleEntity* entity = nullptr;
    BattleUnit* unit = nullptr;
    EmittingSystem* emittingSystem = nullptr;
    IPlayerAircraft* player = nullptr;

    static BuffOwner Of(BattleEntity* entity);
    static BuffOwner Of(BattleUnit* unit);
    static BuffOwner Of(EmittingSystem* emittingSystem);
    static BuffOwner Of(IPlayerAircraft* player);
    // The owner as a sender: the object itself, whatever kind it is seen through.
    const void* key() const;
};

// A timed, stacking effect on one battle object, made by a buff manager from a definition row.
class BattleBuff {
public:
    BattleBuff() = default;
    virtual ~BattleBuff() = default;
    BattleBuff(const BattleBuff&) = delete;
    BattleBuff& operator=(const BattleBuff&) = delete;

    // False (and a red log line) when the owner is not of the kind the class works on.
    virtual bool InitOwner(const BuffOwner& owner) = 0;
    virtual void AddStack();
    virtual void StartBuff() {}
    virtual void EndBuff();
    virtual void Update(float deltaTime);
    virtual void OnTimeOut();
    virtual void AddAttrs(IBattleAttrManager* owner);
    virtual void RemoveAttrs(IBattleAttrManager* owner);
    virtual void ApplyDotEffect() {}
    virtual void ApplyOneStackBuffEffect() {}
    virtual void RemoveOneStackBuffEffect() {}
    virtual void RemoveAllStackBuffEffect();
    virtual bool CheckCondition();
    virtual void Clear() {}
    // Takes away what the buff shows on its owner; only parts show anything.
    virtual void RemoveVisualEffect() {}

    float totalValue() const { return def ? def->value * static_cast<float>(curStack) : 0.0f; }
    void Pause() { isStop = true; }
    void Resume() { isStop = false; }

    const BattleBuffDef* def = nullptr;  // a row of the buff table, shared and never changed
    int32_t curStack = 0;
    bool isStop = false;
    const void* sender = nullptr;  // with def->id it identifies the buff in its manager
    std::unique_ptr<std::vector<BattleCondition>> conditions;  // absent unless someone sets it
    engine::Event<BattleBuff*> onBuffEnd;
    engine::Event<BattleBuff*> onAddBuff;
    ObjBuffManager* ownManager = nullptr;
    float remainTime = 0.0f;
    float executedTime = 0.0f;
    bool isFirstAdd = true;

    // The class a `type` string names; none for a type outside the table.
    static std::unique_ptr<BattleBuff> Create(std::string_view type);

protected:
    void LogWrongOwner(std::string_view ownerKind) const;
    // Keeps the owner of the class's kind; a missing one is refused with a red line.
    template <class T>
    bool TakeOwner(T*& field, T* candidate, std::string_view ownerKind) {
        if (candidate == nullptr) {
            LogWrongOwner(ownerKind);
            return false;
        }
        field = candidate;
        return true;
    }
};

// Adds its attribute sets once per stack on anything with collectors.
class CommonAttrBuff : public BattleBuff {
public:
    bool InitOwner(const BuffOwner& owner) override;
    void ApplyOneStackBuffEffect() override { AddAttrs(owner); }
    void RemoveOneStackBuffEffect() override { RemoveAttrs(owner); }
    IBattleAttrManager* owner = nullptr;
};

// A buff on one part; it may show an effect object on the part while it lasts.
class EntityBattleBuff : public BattleBuff {
public:
    bool InitOwner(const BuffOwner& owner) override;
    void StartBuff() override;
    void EndBuff() override;
    bool CheckCondition() override;
    // Destroys the attached effect object, if any.
    void RemoveVisualEffect() override;
    BattleEntity* owner = nullptr;
    engine::Ptr<engine::Transform> visualEffectTrans;
};

// Bans the part's shooting while any holder of its special effect is live.
class EMP : public EntityBattleBuff {
public:
    void ApplyOneStackBuffEffect() override;
    void RemoveOneStackBuffEffect() override;
};

// Works through its immunity alone: the manager refuses buffs with the effect it is immune to.
class ImmuneEMP : public EntityBattleBuff {};

class HPRestoreDot : public EntityBattleBuff {
public:
    void ApplyDotEffect() override;
};

// Turns the part's overhealing into shield points.
class OverhealToSheild : public EntityBattleBuff {
public:
    void StartBuff() override;
    void Clear() override;

private:
    void OnOverHealed(int64_t amount);
    bool listening_ = false;
};

class UnitBattleBuff : public BattleBuff {
public:
    bool InitOwner(const BuffOwner& owner) override;
    BattleUnit* owner = nullptr;
};

// Periodically sends its child buffs to every part of the unit.
class UnitSendBuffsToEntities : public UnitBattleBuff {
public:
    void ApplyDotEffect() override;
};

class EmitterBattleBuff : public BattleBuff {
public:
    bool InitOwner(const BuffOwner& owner) override;
    EmittingSystem* owner = nullptr;
};

// Works through its child ids alone: the manager hands them to the bullets of its emitting system.
class BulletBuff : public EmitterBattleBuff {};

class PlayerAircraftBuff : public BattleBuff {
public:
    bool InitOwner(const BuffOwner& owner) override;
    IPlayerAircraft* owner = nullptr;
};

// Adds its attribute sets to the fighter while a transforming skill runs; stacks add nothing.
class PlayerTransformAttr : public PlayerAircraftBuff {
public:
    ~PlayerTransformAttr() override;
    void StartBuff() override;
    void Clear() override;

private:
    void OnActiveSkillReleased(InternalSkillData* skill);
    void OnActiveSkillFinished(InternalSkillData* skill);
    bool listening_ = false;
};

// Heals a share of the fighter's HP max whenever an ultimate skill is released.
class RestoreHpAfterUseUltimateSkill : public PlayerAircraftBuff {
public:
    ~RestoreHpAfterUseUltimateSkill() override;
    void StartBuff() override;
    void Clear() override;

private:
    void OnUltimateSkillReleased(const UltimateSkillData* skill);
    bool listening_ = false;
};

// Each stack advances the cool-down of the fighter's transforming skill; a removal does not take it back.
class TransformSkillCDElapsed : public PlayerAircraftBuff {
public:
    void ApplyOneStackBuffEffect() override;
};
