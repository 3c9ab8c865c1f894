#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/core/BattleBuff.h"

class IBattleModelProxy;

// The live buffs of one unit, part or gun slot. A buff is known by its definition id and its sender: the
// same id from the same sender stacks on one buff, from another sender it makes a second buff.
class ObjBuffManager {
public:
    ObjBuffManager() = default;
    ~ObjBuffManager();
    ObjBuffManager(const ObjBuffManager&) = delete;
    ObjBuffManager& operator=(const ObjBuffManager&) = delete;

    void Init(const BuffOwner& owner, IBattleModelProxy* battleModel);
    // A null sender means the owner itself.
    void AddBuffs(const std::vector<int32_t>& idList, const void* sender);
    void AddBuff(int32_t id, const void* sender);
    void RemoveBuffs(const std::vector<int32_t>& ids, const void* sender);
    // Every buff of the id (of that sender, unless it is null); each dropped buff undoes its stacks.
    void RemoveBuff(int32_t id, const void* sender);
    void Update(float deltaTime);

    bool HasSpEffect(const std::string& effectName) const;
    // True when `name` goes from no holder to one.
    bool AddSpEffect(const std::string& name);
    // True when the last holder of `name` is gone; false when it was not held.
    bool RemoveSpEffect(const std::string& name);
    int32_t SpEffectCount(const std::string& name) const;

    // Clears every buff and empties the list. The effect counts go too, so a pooled owner reused later is
    // affected by the next holder of an effect again.
    void Clear();
    int32_t GetBuffCount() const { return static_cast<int32_t>(buffList.size()); }
    const std::vector<std::shared_ptr<BattleBuff>>& buffs() const { return buffList; }
    // The ids bullets of this owner carry, given how often the bullet has been refracted.
    std::vector<int32_t> GetBulletBuffIds(int32_t usedCount) const;
    std::unique_ptr<BattleBuff> CreateBuff(const BattleBuffDef* def, const BuffOwner& owner,
                                           const void* sender);

    const BuffOwner& owner() const { return owner_; }

private:
    void OnBuffEnd(BattleBuff* buff);
    void Drop(size_t index, const BattleBuff* ended);

    std::vector<std::shared_ptr<BattleBuff>> buffList;
    // Clear's second buffer (see there).
    std::vector<std::shared_ptr<BattleBuff>> clearScratch_;
    bool clearing_ = false;
    std::unordered_map<std::string, int32_t> SpEffectRefCountDic;
    BuffOwner owner_;
    IBattleModelProxy* battleModel = nullptr;
    // A buff that ends is still running its end step when the list lets it go; it is kept until then.
    std::vector<std::shared_ptr<BattleBuff>> retired_;
};

// The per-unit skill tick; skills run on the player's fighter.
class ObjSkillManager {
public:
    void Update(float /*deltaTime*/) {}
};
