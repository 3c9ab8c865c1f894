#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Stopwatch.h"
#include "engine/routine/Routine.h"

class IModelProxy;
class IActorModel;
class EquipModel;
namespace Service {
struct ServiceError;
}

// The main scene's bootstrap: once the first scene has loaded the main scene, it sets up the framework
// and the data, the UI and the battle's base resources, logs the player in and hands over to the game
// controller. Its steps run one after the other, each ending with NextStep; progress and hints go to the
// first scene's loading screen. It is kept across scene loads and does nothing more after StartGame.
class AppMain : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(AppMain)
public:
    enum class InitStep : int32_t {
        None = 0,
        U8SDKInit = 1,
        FrameworkInit = 2,
        ResourcesInit = 3,
        UserLogin = 4
    };

    // The hooks of an outside channel's sign-in; nothing calls them, so U8SDKInit counts as None.
    void StartInitU8SDK() {}
    void OnU8SDKInited();
    void OnU8SDKLogined() { NextStep(); }

    void NextStep();

    InitStep initStep() const { return initStep_; }
    // Whether StartGame has been reached.
    bool gameStarted() const { return gameStarted_; }
    // The step that failed (the framework's or the UI's set-up), empty while none has.
    const std::string& failedStep() const { return failedStep_; }

    // Off: the bootstrap stays idle when it starts, for a host that runs the start-up's steps itself. The
    // bootstrap outlives its scene from its first frame, so taking it away as the scene loads is too late.
    static inline bool runsBootstrap = true;

    static AppMain* inst() { return inst_; }

    std::shared_ptr<IModelProxy> modelProxy;
    std::shared_ptr<IActorModel> actorModel;
    std::shared_ptr<EquipModel> equipModel;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine InitFramework();
    engine::Routine InitResources();
    engine::Routine AfterLoginResponse();
    void UserLogin();
    void OnLoginResponse(int32_t sendId, bool success, const Service::ServiceError& error);
    // A set-up step that failed: logged with its step, then the start-up's error dialog with exit only.
    void FailStep(const std::string& step, const std::string& why);
    // Tells the host each step as it starts: "framework", "clock" (the clock's check has been sent),
    // "resources", "login", "hub", "started", and "failed: <step>".
    void Report(const std::string& step);

    InitStep initStep_ = InitStep::None;
    engine::Stopwatch stopwatch_;
    bool listeningLogin_ = false;
    bool gameStarted_ = false;
    std::string failedStep_;
    static inline AppMain* inst_ = nullptr;

    BOOST_DESCRIBE_CLASS(AppMain, (engine::MonoBehaviour), (), (), ())
};

// Registers AppMain with the engine's component types (the main scene names it).
void RegisterAppMainType();
