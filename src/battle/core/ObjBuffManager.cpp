#include "battle/core/ObjBuffManager.h"

#include <cmath>

#include "battle/core/BattleSeams.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"

ObjBuffManager::~ObjBuffManager() {
    for (const auto& buff : buffList) buff->onBuffEnd.RemoveAllListeners();
}

void ObjBuffManager::Init(const BuffOwner& owner, IBattleModelProxy* model) {
    owner_ = owner;
    battleModel = model;
}

void ObjBuffManager::AddBuffs(const std::vector<int32_t>& idList, const void* sender) {
    if (idList.empty()) return;
    if (sender == nullptr) sender = owner_.key();
    for (int32_t id : idList) AddBuff(id, sender);
}

void ObjBuffManager::AddBuff(int32_t id, const void* sender) {
    const BattleBuffDef* def = battleModel != nullptr ? battleModel->GetBattleBuffDef(id) : nullptr;
    if (def == nullptr) return;
    if (std::fabs(def->prob - 1.0f) > 0.0001f) {
        const int32_t r = engine::Random::Range(0, 100);
        if (def->prob * 100.0f < static_cast<float>(r)) return;
    }
    if (!def->spEffect.empty()) {
        for (const auto& live : buffList)
            if (live->def->immuneEffect == def->spEffect) return;
    }
    BattleBuff* buff = nullptr;
    for (const auto& live : buffList) {
        if (live->def->id == def->id && live->sender == sender) {
            buff = live.get();
            break;
        }
    }
    if (buff == nullptr) {
        std::unique_ptr<BattleBuff> created = CreateBuff(def, owner_, sender);
        if (created == nullptr) {
            engine::Debug::LogError("No Such Buff:" + def->type);
            return;
        }
        created->onBuffEnd.AddListener<&ObjBuffManager::OnBuffEnd>(this);
        buff = created.get();
        buffList.push_back(std::move(created));
    }
    buff->AddStack();
}

std::unique_ptr<BattleBuff> ObjBuffManager::CreateBuff(const BattleBuffDef* def, const BuffOwner& owner,
                                                       const void* sender) {
    std::unique_ptr<BattleBuff> buff = BattleBuff::Create(def->type);
    if (buff == nullptr) return nullptr;
    buff->def = def;  // before the owner check, so a refusal names the row
    if (!buff->InitOwner(owner)) return nullptr;
    buff->sender = sender;
    buff->ownManager = this;
    return buff;
}

void ObjBuffManager::RemoveBuffs(const std::vector<int32_t>& ids, const void* sender) {
    for (int32_t id : ids) RemoveBuff(id, sender);
}

void ObjBuffManager::RemoveBuff(int32_t id, const void* sender) {
    for (size_t i = buffList.size(); i-- > 0;) {
        const BattleBuff& b = *buffList[i];
        if (b.def->id == id && (sender == nullptr || b.sender == sender)) Drop(i, nullptr);
    }
}

void ObjBuffManager::OnBuffEnd(BattleBuff* ended) {
    // The end of one buff takes every buff of its id with it, whoever sent them.
    for (size_t i = buffList.size(); i-- > 0;)
        if (buffList[i]->def->id == ended->def->id) Drop(i, ended);
}

void ObjBuffManager::Drop(size_t index, const BattleBuff* ended) {
    std::shared_ptr<BattleBuff> buff = std::move(buffList[index]);
    buffList.erase(buffList.begin() + static_cast<std::ptrdiff_t>(index));
    buff->onBuffEnd.RemoveAllListeners();
    if (buff.get() == ended) {
        // It has undone its stacks already and is still inside its end step.
        retired_.push_back(std::move(buff));
        return;
    }
    // A dropped buff undoes what it holds, or its attributes and a shooting ban would stay for good.
    buff->isStop = true;
    buff->RemoveAllStackBuffEffect();
    buff->RemoveVisualEffect();
    buff->Clear();
}

void ObjBuffManager::Update(float deltaTime) {
    retired_.clear();
    for (size_t i = 0; i < buffList.size(); ++i) {
        // Held for the tick: an ending buff leaves the list from inside its own Update.
        std::shared_ptr<BattleBuff> buff = buffList[i];
        buff->Update(deltaTime);
    }
}

bool ObjBuffManager::HasSpEffect(const std::string& effectName) const {
    return SpEffectRefCountDic.find(effectName) != SpEffectRefCountDic.end();
}

bool ObjBuffManager::AddSpEffect(const std::string& name) { return ++SpEffectRefCountDic[name] == 1; }

bool ObjBuffManager::RemoveSpEffect(const std::string& name) {
    auto it = SpEffectRefCountDic.find(name);
    if (it == SpEffectRefCountDic.end()) return false;
    if (--it->second > 0) return false;
    SpEffectRefCountDic.erase(it);
    return true;
}

int32_t ObjBuffManager::SpEffectCount(const std::string& name) const {
    auto it = SpEffectRefCountDic.find(name);
    return it == SpEffectRefCountDic.end() ? 0 : it->second;
}

void ObjBuffManager::Clear() {
    // The list is walked from a second buffer, so buffs added while the old ones clear go to the emptied
    // list; the two buffers trade places, and each keeps its room for the next set of buffs.
    std::vector<std::shared_ptr<BattleBuff>> local;
    std::vector<std::shared_ptr<BattleBuff>>& list = clearing_ ? local : clearScratch_;
    const bool outer = !clearing_;
    clearing_ = true;
    list.clear();
    list.swap(buffList);
    for (const auto& buff : list) {
        buff->onBuffEnd.RemoveAllListeners();
        buff->Clear();
    }
    SpEffectRefCountDic.clear();
    retired_.clear();
    list.clear();
    if (outer) clearing_ = false;
}

std::vector<int32_t> ObjBuffManager::GetBulletBuffIds(int32_t usedCount) const {
    std::vector<int32_t> ids;
    for (const auto& buff : buffList) {
        const BattleBuffDef& d = *buff->def;
        if (d.type != BattleBuffType::BulletCarry) continue;
        if (d.validCount == 0 || usedCount < d.validCount)
            ids.insert(ids.end(), d.childBuffIds.begin(), d.childBuffIds.end());
    }
    return ids;
}
