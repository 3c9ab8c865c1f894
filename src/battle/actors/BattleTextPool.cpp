/*
 * GetText empties the store before it copies the template, and Store gives a number back for
 * reuse. A number must be stored once per use: listed twice, it would be handed out twice.
 */
#include "battle/actors/BattleTextPool.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "foundation/ResourceManager.h"

BattleDamageText* BattleTextPool::GetText() {
    while (!pool.empty()) {
        engine::Ptr<BattleDamageText> text = pool.back();
        pool.pop_back();
        // A number destroyed while stored (its scene went away) is dropped, not handed out.
        if (!text) continue;
        text->gameObject()->SetName(kReusedName);
        return text.get();
    }
    // Loaded on the first miss and kept; a failed load is not remembered, so the next miss tries
    // again.
    if (!textPrefab) {
        if (auto* prefab = Veltrane::ResourceManager::LoadAsset<engine::GameObject>(kTemplatePath))
            textPrefab = prefab->GetComponent<BattleDamageText>();
        if (!textPrefab) {
            engine::Debug::LogError(
                engine::Format("<color=red>Damage number template not found:{0}</color>", kTemplatePath));
            return nullptr;
        }
    }
    return engine::Instantiate(textPrefab.get(), transform());
}

void BattleTextPool::Store(BattleDamageText* damageText) {
    if (damageText != nullptr) pool.emplace_back(damageText);
}

// Destroys only the stored numbers; those still handed out and the loaded template stay.
void BattleTextPool::Clear() {
    for (const auto& text : pool)
        if (text) engine::Object::Destroy(text->gameObject());
    pool.clear();
}

ENGINE_COMPONENT_DEFINE(BattleTextPool)
