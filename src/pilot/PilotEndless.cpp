#include "pilot/PilotEndless.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "config/ItemType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "pilot/PilotRandom.h"
#include "stage/BattleData.h"
#include "stage/StageController.h"

namespace {

// Calls a press is given to land (down in the next frame, up in the one after, the window's answer
// then) before the pilot looks at the window again.
constexpr int32_t kSettleCalls = 3;

bool Pressable(const engine::GameObject* go) {
    if (go == nullptr || !go->activeInHierarchy()) return false;
    const auto* selectable = go->GetComponent<engine::Selectable>();
    return selectable == nullptr || selectable->interactable();
}

bool Tap(const engine::GameObject& control, std::string* problem = nullptr) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) {
        if (problem) *problem = "no event system";
        return false;
    }
    const auto tap = events->Tap(dynamic_cast<const engine::RectTransform*>(control.transform()));
    if (!tap.accepted && problem) *problem = tap.problem;
    return tap.accepted;
}

engine::GameObject* Child(const engine::GameObject& view, const char* path) {
    engine::Transform* t = view.transform()->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}

// The battle stars the player holds, as the battle counts them; -1 when no battle is running.
int32_t BattleStars() {
    StageController* stage = StageController::Instance();
    if (stage == nullptr || !stage->battleData) return -1;
    return stage->battleData->ItemCount(Veltrane::Data::ItemType::BattleStar);
}

// An offer on the shop's shown tab: its button and the price it shows.
struct Offer {
    engine::GameObject* button = nullptr;
    int32_t price = 0;
};

std::vector<Offer> AffordableOffers(const engine::GameObject& view) {
    std::vector<Offer> offers;
    engine::GameObject* list = Child(view, "ItemList");
    if (list == nullptr) return offers;
    const int32_t stars = BattleStars();
    for (int32_t i = 0; i < list->transform()->childCount(); ++i) {
        engine::GameObject* cell = list->transform()->GetChild(i)->gameObject();
        if (!cell->activeInHierarchy()) continue;
        engine::GameObject* button = Child(*cell, "Btn");
        if (!Pressable(button)) continue;
        engine::GameObject* priceObj = Child(*cell, "Btn/Price");
        const auto* price = priceObj != nullptr ? priceObj->GetComponent<engine::Text>() : nullptr;
        if (price == nullptr || !priceObj->activeInHierarchy()) continue;
        const int32_t cost = std::atoi(price->text().c_str());
        if (cost < 0 || (stars >= 0 && cost > stars)) continue;
        offers.push_back({button, cost});
    }
    return offers;
}

PilotWindowAnswer Press(engine::GameObject* control, const std::string& line) {
    if (control == nullptr || !Pressable(control)) return {};
    std::string problem;
    if (!Tap(*control, &problem)) return {false, line + " refused: " + problem};
    return {true, line};
}

}  // namespace

PilotWindowAnswer AnswerEndlessShop(engine::GameObject& view, PilotRandom& random, PilotEndlessMemory& m) {
    if (m.wait > 0) {
        --m.wait;
        return {};
    }
    if (!m.decided) {
        m.decided = true;
        // The pilot's wallet stays shut on half of the openings; on the other half it buys one offer of
        // the equipment tab it can pay for.
        const bool buy = random.Coin();
        const std::vector<Offer> offers = buy ? AffordableOffers(view) : std::vector<Offer>{};
        if (!offers.empty()) {
            const Offer& offer = offers[static_cast<size_t>(random.Index(static_cast<int32_t>(offers.size())))];
            PilotWindowAnswer answer =
                Press(offer.button, "battle shop: buying an offer for " + std::to_string(offer.price) + " stars");
            if (answer.pressed) {
                m.wait = kSettleCalls;
                return answer;
            }
        }
    }
    PilotWindowAnswer answer = Press(Child(view, "CloseBtn"), "battle shop closed");
    if (answer.pressed) m.wait = kSettleCalls;
    return answer;
}

PilotWindowAnswer AnswerEndlessPick(engine::GameObject& view, PilotRandom& random, PilotEndlessMemory& m) {
    if (m.wait > 0) {
        --m.wait;
        return {};
    }
    engine::GameObject* sure = Child(view, "SureBtn");
    // The confirm shows once an offer is selected, or at once when nothing is offered.
    if (!Pressable(sure)) {
        std::vector<engine::GameObject*> offers;
        if (engine::GameObject* list = Child(view, "Offers"))
            for (int32_t i = 0; i < list->transform()->childCount(); ++i) {
                engine::GameObject* offer = list->transform()->GetChild(i)->gameObject();
                if (offer->activeInHierarchy() && offer->GetComponent<engine::Toggle>() != nullptr &&
                    Pressable(offer))
                    offers.push_back(offer);
            }
        if (!offers.empty()) {
            const int32_t at = random.Index(static_cast<int32_t>(offers.size()));
            engine::GameObject* offer = offers[static_cast<size_t>(at)];
            // The offer's name as the window shows it, so the log says what was taken.
            const engine::GameObject* nameObj = Child(*offer, "Name");
            const auto* name = nameObj != nullptr ? nameObj->GetComponent<engine::Text>() : nullptr;
            PilotWindowAnswer answer =
                Press(offer, "equipment pick: offer " + std::to_string(at + 1) + " of " +
                                 std::to_string(offers.size()) + (name != nullptr ? " (" + name->text() + ")" : ""));
            if (answer.pressed) {
                m.wait = kSettleCalls;
                return answer;
            }
        }
    }
    PilotWindowAnswer answer = Press(sure, "equipment pick confirmed");
    if (answer.pressed) m.wait = kSettleCalls;
    return answer;
}
