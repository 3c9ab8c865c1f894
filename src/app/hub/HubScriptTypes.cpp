/*
 * Exposes the game controller to Lua. InstallHubScriptTypes hands RegisterHubScriptTypes to the
 * Lua client, to be run on a script environment; there Instance is bound as a plain function and
 * the operations as object methods of GameController. Each operation goes through a small
 * forwarding lambda, so scripts see just the names and argument types listed here.
 */
#include "app/hub/HubScriptTypes.h"

#include <functional>
#include <string>

#include "app/hub/GameController.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaObjectTypes.h"

namespace {

using S = std::string;

// R and A are deduced from a plain function pointer, which a lambda does not match by itself; the
// leading + at the call sites converts it. For SetMusicState this gives R = void and A = bool.
template <class R, class... A>
void Method(const char* name, R (*fn)(GameController&, A...)) {
    QVLua::LuaObjectTypes::ObjectMethod<GameController, R, A...>(name,
                                                                 std::function<R(GameController&, A...)>(fn));
}

void RegisterHubScriptTypes(QVLua::LuaEnv& env) {
    lua_State* L = env.L();
    QVLua::LuaBinding::Function(L, "GameController", "Instance", [] { return GameController::Instance(); });
    Method(
        "EnterBattle", +[](GameController& g) { g.EnterBattle(); });
    Method(
        "EnterTugScene", +[](GameController& g) { g.EnterTugScene(); });
    Method(
        "ExitTugScene", +[](GameController& g) { g.ExitTugScene(); });
    Method(
        "LoadPiggyBankInfo", +[](GameController& g) { g.LoadPiggyBankInfo(); });
    Method(
        "DiamondBuyEnergy", +[](GameController& g) { g.DiamondBuyEnergy(); });
    Method(
        "ShowTipsText", +[](GameController& g, S key) { g.ShowTipsText(key); });
    Method(
        "PlaySound", +[](GameController& g, int32_t id) { g.PlaySound(id); });
    Method(
        "SetMusicState", +[](GameController& g, bool on) { g.SetMusicState(on); });
    Method(
        "GetMusicState", +[](GameController& g) { return g.GetMusicState(); });
    Method(
        "SetSoundState", +[](GameController& g, bool on) { g.SetSoundState(on); });
    Method(
        "GetSoundState", +[](GameController& g) { return g.GetSoundState(); });
    Method(
        "SetShakeState", +[](GameController& g, bool on) { g.SetShakeState(on); });
    Method(
        "GetShakeState", +[](GameController& g) { return g.GetShakeState(); });
    Method(
        "SetLanguage", +[](GameController& g, S code) { g.SetLanguage(code); });
    Method(
        "GetLanguage", +[](GameController& g) { return g.GetLanguage(); });
}

}  // namespace

void InstallHubScriptTypes() {
    // Keeps a repeated call from adding the registration a second time.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QVLua::LuaClient::AddTypeRegistration(&RegisterHubScriptTypes);
}
