#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ItemViewInfo.h"
#include "foundation/QVMessage.h"
#include "stage/IScriptTable.h"

namespace engine {
class Transform;
}

// What the screens ask of the game's scripts, in one place: item cells, the "ProductController" channel,
// the script models, script panels and windows, and global values. The scripts lie outside the program
// and may lack any of it, so nothing here raises: a missing script, function or global is logged once
// (in red, naming it) and reads as absent (no cell, false, nothing, an empty list), and a script error
// is logged and reads the same. Screens find the facade with ScreenScripts::Get() each time they use it.

// A script cell drawn on one object. Its functions go to the script table, table first.
class IScriptCell {
public:
    virtual ~IScriptCell() = default;
    // "RefreshWithItemVI": draw the item face.
    virtual void RefreshWithItemVI(const QVConfig::ItemViewInfo& info) = 0;
    // "SetRedDotActive".
    virtual void SetRedDotActive(bool active) = 0;
    // "AddButtonListener": the action runs on each click of the cell's field "Button".
    virtual void AddButtonListener(std::function<void()> onClick) = 0;
};

// The cell kinds the scripts make, by their constructors.
enum class ScriptCellKind { Base, Btn, Extra, Get, Equip };
std::string_view ScriptCellConstructor(ScriptCellKind kind);  // "BaseItemCell.new", "BaseItemCellBtn.new", ...

// A script object made by a constructor of the scripts (panels such as "ActorSelectPanel.new", the daily
// package views, "ShopBoxView.new"): its functions called by name, the object first.
class IScriptObject {
public:
    virtual ~IScriptObject() = default;
    virtual ScriptValue Call(std::string_view function, const std::vector<std::any>& args = {}) = 0;
};

// "PiggyBankModel"'s GetPiggyBankResult.
struct PiggyBankResult {
    bool isOpenPiggyBank = false;
    int32_t curGrade = 0;
    int64_t buyTime = 0;
    int32_t curGem = 0;
};

// One entry of "DispatchModel"'s "sortedEntityList".
struct DispatchEntity {
    bool inProgress = false;  // "IsInprogress"
    int64_t endTime = 0;      // "endTime"
};

// Named fields of a table made for a script window. Values are plain kinds (int32, int64, bool, float,
// double, text), game records the scripts know, lists of them, and actions: std::function<void()> or
// std::function<void(bool)>.
using ScriptFields = std::vector<std::pair<std::string, std::any>>;

class IScreenScripts {
public:
    // Script model keys of the service locator.
    static constexpr std::string_view kTowerModel = "TowerModel";
    static constexpr std::string_view kPiggyBankModel = "PiggyBankModel";
    static constexpr std::string_view kDispatchModel = "DispatchModel";
    static constexpr std::string_view kActorModel = "ActorModel";
    static constexpr std::string_view kEquipSuitModel = "EquipSuitModel";
    static constexpr std::string_view kGuildModel = "GuildModel";
    // Global values.
    static constexpr std::string_view kTitanStateClose = "TitanChallengeDataDefs.STATE.CLOSE";
    static constexpr std::string_view kTitanStateBattle = "TitanChallengeDataDefs.STATE.BATTLE";

    virtual ~IScreenScripts() = default;

    // The registered facade (tests register their fake under IScreenScripts), else the one over the
    // running Lua host.
    static IScreenScripts& Get();

    // -- cells --
    // A cell of `kind` drawn on `root`, made with (root, nothing, true); none when the constructor is
    // missing, fails or returns nothing.
    virtual std::shared_ptr<IScriptCell> NewCell(ScriptCellKind kind, engine::Transform* root) = 0;

    // -- script objects --
    // The object the constructor at `constructorPath` ("ActorSelectPanel.new") returns for the arguments;
    // none when it is missing, fails or returns no table.
    virtual std::shared_ptr<IScriptObject> NewObject(std::string_view constructorPath,
                                                     const std::vector<std::any>& args) = 0;

    // -- the "ProductController" channel --
    // One request on the channel: the key and its value, as the scripts read them.
    virtual void SendProduct(int32_t key, std::any value) = 0;
    // 1008: open a chest (check and charge, update the record, open the result windows).
    void OpenChest(int32_t chestId, bool byRv, int32_t continuousCount) {
        SendProduct(QVMessage::ProductController::OpenChest,
                    std::any(std::map<std::string, std::any>{{"chestId", std::any(chestId)},
                                                             {"byRv", std::any(byRv)},
                                                             {"continuousCount", std::any(continuousCount)}}));
    }
    // 1011: a store item (a star pack) or the wheel's chest 8.
    void PurchaseItem(int32_t id) { SendProduct(QVMessage::ProductController::PurchaseItem, std::any(id)); }
    // 1014: a daily gift row.
    void OpenDailyGiftBox(int32_t giftId) {
        SendProduct(QVMessage::ProductController::OpenDailyGiftBox, std::any(giftId));
    }
    // 1016: a fighter's pieces.
    void ExchangeFighter(int32_t fighterId) {
        SendProduct(QVMessage::ProductController::ExchangeFighter, std::any(fighterId));
    }
    // The ticks the scripts broadcast on the message bus from the game controller's 1007: these four with
    // the UTC second (one TransArg), 1020, 1021 and 1026 with nothing. Screens listen on the bus.
    static constexpr int32_t kSecondTicks[] = {
        QVMessage::ProductController::OnDailyGiftCDUpdate, QVMessage::ProductController::OnChestCDUpdate,
        QVMessage::ProductController::OnLuckyLotteryCDUpdate,
        QVMessage::ProductController::OnAdsCardDurationUpdate};

    // -- script models --
    // Whether the scripts registered a model under `key`.
    virtual bool HasModel(std::string_view key) = 0;
    // A model's function by name with the model first; the first result, nothing when the model or the
    // function is missing.
    virtual ScriptValue CallModel(std::string_view key, std::string_view function,
                                  const std::vector<std::any>& args = {}) = 0;

    // "TowerModel": HaveEnterableLevel(power); nothing when absent.
    virtual std::optional<bool> TowerHaveEnterableLevel(int64_t power) = 0;
    // "TowerModel": "FinishTowerLevel" with the model and a callback the scripts call once with the
    // answer. False when the model or the function is missing (the callback is then never called).
    virtual bool TowerFinishLevel(std::function<void(bool)> done) = 0;
    // "TowerModel": "towerPrstData.towerRecord.curLevel"; nothing when absent.
    virtual std::optional<int64_t> TowerCurrentLevel() = 0;

    // "PiggyBankModel": GetPiggyBankResult, GetMaxGemNum(grade), GetPiggyBankInfo(callback) (false when
    // absent, the callback then never called).
    virtual std::optional<PiggyBankResult> GetPiggyBankResult() = 0;
    virtual std::optional<int32_t> GetMaxGemNum(int32_t curGrade) = 0;
    virtual bool GetPiggyBankInfo(std::function<void(bool)> done) = 0;

    // "DispatchModel": "ShowRedDot" (false when absent) and "sortedEntityList" (empty when absent).
    virtual bool DispatchShowRedDot() = 0;
    virtual std::vector<DispatchEntity> DispatchEntities() = 0;

    // "GuildModel": "OpenGuild"; false when absent.
    virtual bool OpenGuild() = 0;

    // -- script windows --
    // Whether the scripts show this screen id themselves ("ViewManager.IsLuaWindow").
    virtual bool IsScriptWindow(const std::string& screenId) = 0;
    // Opens a script window by screen id with nothing, or with a new table of `fields`. False when the
    // id is no script window or there is no frame (logged once per id).
    virtual bool OpenWindow(const std::string& screenId) = 0;
    virtual bool OpenWindow(const std::string& screenId, const ScriptFields& fields) = 0;

    // -- global values --
    // An integer global by dotted path; nothing when missing or of another kind.
    virtual std::optional<int64_t> GlobalInt(std::string_view path) = 0;
};

using ScreenScripts = IScreenScripts;
