#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RunScope.h"
#include "foundation/ReflectionMapper.h"
#include "ui/framework/frame/ICombatPowerController.h"

class IModelProxy;
class CombatPowerModel;

// Watches the data changes that can move the player's combat power and, at most once a frame after one,
// refreshes every screen that shows the number; a rise also shows the rising-power panel with the old
// value and the increase. A fall only refreshes. During an equipment compose the frozen value is compared.
// It makes itself known to the screens (ICombatPowerController) when it is created.
class CombatPowerController : public engine::MonoBehaviour, public ICombatPowerController {
    ENGINE_COMPONENT_DECLARED(CombatPowerController)
public:
    static constexpr size_t kInitialViewCapacity = 8;

    // The cached instance, else the first in the loaded scenes, else a new one kept across scene loads.
    static CombatPowerController* Instance();

    std::shared_ptr<IModelProxy> userDataProxy;
    std::shared_ptr<CombatPowerModel> powerModel;
    static void DeclareInjection(InjectionTable<CombatPowerController>& t);

    std::vector<ICombatPowerView*> powerViews;
    int64_t lastPowerValue = 0;
    bool powerChanged = false;

    // Resolves the models, takes the current power and listens to the proxy's change events.
    void Init() override;
    void RegisterView(ICombatPowerView* view) override;
    void UnregisterView(ICombatPowerView* view) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnEquipDataChanged(int32_t flag);
    void OnTalentDataChanged(int32_t flag);
    void OnCoreDataChanged(int32_t flag);
    void OnGemDataChanged(int32_t flag);
    void OnActorDataChanged(int32_t flag);
    void ShowRise(int64_t startPower, int64_t increasePower);

    static inline engine::Ptr<CombatPowerController> instance;
    static const engine::RunScope::Entry runScope_;

    BOOST_DESCRIBE_CLASS(CombatPowerController, (engine::MonoBehaviour), (), (), ())
};
