/*
 * Turns changes in the player's data into at most one comparison of combat power per frame. The
 * event handlers only raise a flag; Update reads the power while the flag is up, refreshes the
 * registered views if the number moved and shows the panel if it rose. Init has to run first, as
 * it fetches the models and the value to compare with. Views are kept as plain pointers, so a view
 * must unregister before it is destroyed.
 */
#include "app/hub/CombatPowerController.h"

#include <algorithm>
#include <limits>

#include "data/CombatPowerModel.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"
#include "ui/framework/frame/UIManager.h"

namespace {

// The panel takes 32-bit figures: a larger power shows as the largest figure instead of wrapping.
int32_t Saturated(int64_t v) {
    // A power of 3,000,000,000 is passed on as 2,147,483,647; the cast alone would turn it into a
    // negative number.
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

CombatPowerController* CombatPowerController::Instance() {
    if (CombatPowerController* existing = instance.get()) return existing;
    if (auto* found = engine::FindObjectOfType<CombatPowerController>()) {
        instance = found;
        return found;
    }
    engine::GameObject* go = engine::GameObject::Create(engine::Format("[{0}]", StaticTypeName()));
    engine::Object::DontDestroyOnLoad(go);
    instance = go->AddComponent<CombatPowerController>();
    return instance.get();
}

void CombatPowerController::DeclareInjection(InjectionTable<CombatPowerController>& t) {
    t.Inject<IModelProxy>("userDataProxy", &CombatPowerController::userDataProxy);
    t.Inject<CombatPowerModel>("powerModel", &CombatPowerController::powerModel);
}

void CombatPowerController::Awake() {
    // The first controller to wake becomes the instance, and a later one does not displace it.
    if (!instance) instance = this;
    // The scene owns the controller: the registration owns nothing and goes with it.
    GameContext::Register<ICombatPowerController>(GameContext::Unowned<ICombatPowerController>(this));
    powerViews.reserve(kInitialViewCapacity);
}

void CombatPowerController::OnDestroy() {
    // Only the cached controller empties the cache, so the end of a second one leaves the first
    // reachable.
    if (instance.get() == this) instance = nullptr;
    GameContext::Unregister<ICombatPowerController>(this);
}

void CombatPowerController::Init() {
    GameContext::Resolve(this);
    // Without this starting value the first change would be compared with 0 and the whole power
    // shown as a rise.
    lastPowerValue = powerModel->GetTotalPower();
    userDataProxy->onEquipDataChanged().AddListener<&CombatPowerController::OnEquipDataChanged>(this);
    userDataProxy->onTalentDataChanged().AddListener<&CombatPowerController::OnTalentDataChanged>(this);
    userDataProxy->onCoreDataChanged().AddListener<&CombatPowerController::OnCoreDataChanged>(this);
    userDataProxy->onGemDataChanged().AddListener<&CombatPowerController::OnGemDataChanged>(this);
    userDataProxy->onActorDataChanged().AddListener<&CombatPowerController::OnActorDataChanged>(this);
}

void CombatPowerController::RegisterView(ICombatPowerView* view) {
    // A view registered twice is kept once, so it refreshes once per change and a single
    // UnregisterView removes it.
    if (view == nullptr || std::find(powerViews.begin(), powerViews.end(), view) != powerViews.end()) return;
    powerViews.push_back(view);
}

void CombatPowerController::UnregisterView(ICombatPowerView* view) {
    const auto it = std::find(powerViews.begin(), powerViews.end(), view);
    if (it != powerViews.end()) powerViews.erase(it);
}

void CombatPowerController::OnEquipDataChanged(int32_t flag) {
    // Taking a piece off for the compose changes nothing yet: the compose shows its result when it ends.
    if (flag == EquipDataChangedFlag::Unused && powerModel && powerModel->equipCompose) return;
    powerChanged = true;
}

void CombatPowerController::OnTalentDataChanged(int32_t) { powerChanged = true; }

void CombatPowerController::OnCoreDataChanged(int32_t flag) {
    constexpr int32_t kPowerBits =
        CoreDataChangeFlag::FighterLevel | CoreDataChangeFlag::FighterStar | CoreDataChangeFlag::FighterUsed;
    // The flag may carry several bits, and one that matches is enough.
    if ((flag & kPowerBits) != 0) powerChanged = true;
}

void CombatPowerController::OnGemDataChanged(int32_t) { powerChanged = true; }

void CombatPowerController::OnActorDataChanged(int32_t) { powerChanged = true; }

void CombatPowerController::Update() {
    if (!powerChanged) return;
    if (powerModel) {
        const int64_t power =
            powerModel->equipCompose ? powerModel->GetComposeOldPower() : powerModel->GetTotalPower();
        if (power != lastPowerValue) {
            // A view may unregister while it refreshes: the refresh runs over the list as it was.
            const std::vector<ICombatPowerView*> views = powerViews;
            for (ICombatPowerView* view : views) view->UpdateCombatPowerDisplay();
            // From 1000 to 1250 the panel gets 1000 and 250; from 1250 to 900 the views refresh
            // and no panel opens.
            if (power > lastPowerValue) ShowRise(lastPowerValue, power - lastPowerValue);
            lastPowerValue = power;
        }
    }
    // One reset answers all the changes since the last Update, so five gem events cost one
    // comparison.
    powerChanged = false;
}

// The game controller's opener of the panel is the UI front's combat-power event.
void CombatPowerController::ShowRise(int64_t startPower, int64_t increasePower) {
    if (Veltrane::UIManager* front = Veltrane::UIManager::main())
        front->ShowCombatPowerView(Saturated(startPower), Saturated(increasePower));
}

// The controller object is the run's.
const engine::RunScope::Entry CombatPowerController::runScope_ =
    engine::RunScope::Value("CombatPowerController::instance", CombatPowerController::instance);

ENGINE_COMPONENT_DEFINE(CombatPowerController)
