#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/MessageDispatcher.h"
#include "ui/screens/common/ScreenScripts.h"

namespace testsupport {

// A cell the fake made: what it was drawn with, its red dot and its click action (Click presses it).
class FakeScriptCell : public IScriptCell {
public:
    FakeScriptCell(ScriptCellKind k, engine::Transform* r) : kind(k), root(r) {}
    void RefreshWithItemVI(const QVConfig::ItemViewInfo& info) override { refreshes.push_back(info); }
    void SetRedDotActive(bool active) override { redDot = active; }
    void AddButtonListener(std::function<void()> action) override { onClick = std::move(action); }
    void Click() const {
        if (onClick) onClick();
    }
    const QVConfig::ItemViewInfo* Shown() const { return refreshes.empty() ? nullptr : &refreshes.back(); }

    ScriptCellKind kind;
    engine::Transform* root;
    std::vector<QVConfig::ItemViewInfo> refreshes;
    bool redDot = false;
    std::function<void()> onClick;
};

// An object the fake made: the calls it received in order; `answers` gives a function's result.
class FakeScriptObject : public IScriptObject {
public:
    FakeScriptObject(std::string c, std::vector<std::any> a) : constructor(std::move(c)), args(std::move(a)) {}
    ScriptValue Call(std::string_view function, const std::vector<std::any>& callArgs) override {
        calls.emplace_back(std::string(function), callArgs);
        auto it = answers.find(std::string(function));
        return it != answers.end() ? it->second : ScriptValue{};
    }
    std::string constructor;
    std::vector<std::any> args;
    std::vector<std::pair<std::string, std::vector<std::any>>> calls;
    std::map<std::string, ScriptValue> answers;
};

// The screens' scripts as a test sets them up. Every absence reads as the real facade reads it; each
// name asked for and missing is noted once in `absent` (the real facade logs it once). Register it for
// a test's body with testsupport::ContextDouble<IScreenScripts>.
class FakeScreenScripts : public IScreenScripts {
public:
    using Function = std::function<ScriptValue(const std::vector<std::any>& args)>;

    // -- what the scripts hold --
    std::set<ScriptCellKind> missingCells;       // constructors that return nothing
    std::set<std::string> missingConstructors;   // NewObject paths that return nothing
    // Script models by key, each with its functions; a model without an entry is missing.
    std::map<std::string, std::map<std::string, Function>> models;
    std::optional<int64_t> towerLevel;           // "towerPrstData.towerRecord.curLevel"
    std::optional<PiggyBankResult> piggyBank;    // GetPiggyBankResult (with "PiggyBankModel" present)
    std::vector<DispatchEntity> dispatchEntities;
    // Ids "ViewManager.IsLuaWindow" answers true for: the screens' script windows.
    std::set<std::string> scriptWindows{"PurchaseIdleRewardView", "CollectIdleRewardView", "PiggyBankView",
                                        "RankingListView", "DispatchView", "TowerView", "EquipSuitShowView",
                                        "EquipUpgradeStageRuleView", "EquipChangeNoticeView",
                                        "EquipChangeResultView", "QuickUpgradeGradeResultView",
                                        "ResetDialogView", "DialogView", "CostDiamondCheckView"};
    std::map<std::string, int64_t> globals{{std::string(kTitanStateClose), 0},
                                           {std::string(kTitanStateBattle), 2}};

    // -- what the screens did --
    std::vector<std::shared_ptr<FakeScriptCell>> cells;
    std::vector<std::shared_ptr<FakeScriptObject>> objects;
    std::vector<std::pair<int32_t, std::any>> products;                 // channel requests in order
    std::vector<std::string> modelCalls;                                // "TowerModel.FinishTowerLevel"
    std::vector<std::pair<std::string, ScriptFields>> openedWindows;    // id and fields (none: empty)
    std::vector<std::string> absent;                                    // each missing name once

    // A model function the test answers; makes the model present.
    void SetModelFunction(const std::string& key, const std::string& function, Function f) {
        models[key][function] = std::move(f);
    }
    // Makes a model present with no functions.
    void AddModel(const std::string& key) { models[key]; }

    // The scripts' relay of the game controller's 1007: the four second ticks with `utcSecond`.
    static void Tick(int32_t utcSecond) {
        for (int32_t id : kSecondTicks) MessageDispatcher::Broadcast(id, TransArg(utcSecond));
    }

    // The cells made on `root`, newest last.
    std::vector<std::shared_ptr<FakeScriptCell>> CellsOn(const engine::Transform* root) const {
        std::vector<std::shared_ptr<FakeScriptCell>> out;
        for (const auto& c : cells)
            if (c->root == root) out.push_back(c);
        return out;
    }
    bool Absent(std::string_view name) const {
        return std::find(absent.begin(), absent.end(), name) != absent.end();
    }

    // -- IScreenScripts --
    std::shared_ptr<IScriptCell> NewCell(ScriptCellKind kind, engine::Transform* root) override {
        if (missingCells.contains(kind)) {
            Missing(ScriptCellConstructor(kind));
            return nullptr;
        }
        auto cell = std::make_shared<FakeScriptCell>(kind, root);
        cells.push_back(cell);
        return cell;
    }
    std::shared_ptr<IScriptObject> NewObject(std::string_view path, const std::vector<std::any>& args) override {
        if (missingConstructors.contains(std::string(path))) {
            Missing(path);
            return nullptr;
        }
        auto object = std::make_shared<FakeScriptObject>(std::string(path), args);
        objects.push_back(object);
        return object;
    }
    void SendProduct(int32_t key, std::any value) override { products.emplace_back(key, std::move(value)); }

    bool HasModel(std::string_view key) override { return models.contains(std::string(key)); }
    ScriptValue CallModel(std::string_view key, std::string_view function,
                          const std::vector<std::any>& args) override {
        const Function* f = Find(key, function);
        if (f == nullptr) return ScriptValue{};
        return (*f)(args);
    }
    std::optional<bool> TowerHaveEnterableLevel(int64_t power) override {
        if (Find(kTowerModel, "HaveEnterableLevel") == nullptr) return std::nullopt;
        return CallTableFuncAnswer<bool>(CallModel(kTowerModel, "HaveEnterableLevel", {std::any(power)}));
    }
    bool TowerFinishLevel(std::function<void(bool)> done) override {
        if (Find(kTowerModel, "FinishTowerLevel") == nullptr) return false;
        CallModel(kTowerModel, "FinishTowerLevel", {std::any(std::move(done))});
        return true;
    }
    std::optional<int64_t> TowerCurrentLevel() override {
        if (!HasModel(kTowerModel) || !towerLevel) {
            Missing("TowerModel.towerPrstData.towerRecord.curLevel");
            return std::nullopt;
        }
        return towerLevel;
    }
    std::optional<PiggyBankResult> GetPiggyBankResult() override {
        if (!HasModel(kPiggyBankModel) || !piggyBank) {
            Missing("PiggyBankModel.GetPiggyBankResult");
            return std::nullopt;
        }
        modelCalls.push_back("PiggyBankModel.GetPiggyBankResult");
        return piggyBank;
    }
    std::optional<int32_t> GetMaxGemNum(int32_t curGrade) override {
        if (Find(kPiggyBankModel, "GetMaxGemNum") == nullptr) return std::nullopt;
        return static_cast<int32_t>(
            CallTableFuncAnswer<int64_t>(CallModel(kPiggyBankModel, "GetMaxGemNum", {std::any(curGrade)})));
    }
    bool GetPiggyBankInfo(std::function<void(bool)> done) override {
        if (Find(kPiggyBankModel, "GetPiggyBankInfo") == nullptr) return false;
        CallModel(kPiggyBankModel, "GetPiggyBankInfo", {std::any(std::move(done))});
        return true;
    }
    bool DispatchShowRedDot() override {
        return CallTableFuncAnswer<bool>(CallModel(kDispatchModel, "ShowRedDot", {}));
    }
    std::vector<DispatchEntity> DispatchEntities() override {
        if (!HasModel(kDispatchModel)) {
            Missing("DispatchModel.sortedEntityList");
            return {};
        }
        return dispatchEntities;
    }
    bool OpenGuild() override {
        if (Find(kGuildModel, "OpenGuild") == nullptr) return false;
        CallModel(kGuildModel, "OpenGuild", {});
        return true;
    }

    bool IsScriptWindow(const std::string& id) override { return scriptWindows.contains(id); }
    bool OpenWindow(const std::string& id) override { return OpenWindow(id, {}); }
    bool OpenWindow(const std::string& id, const ScriptFields& fields) override {
        if (!IsScriptWindow(id)) {
            Missing(id);
            return false;
        }
        openedWindows.emplace_back(id, fields);
        return true;
    }
    std::optional<int64_t> GlobalInt(std::string_view path) override {
        auto it = globals.find(std::string(path));
        if (it == globals.end()) {
            Missing(path);
            return std::nullopt;
        }
        return it->second;
    }

private:
    const Function* Find(std::string_view key, std::string_view function) {
        auto m = models.find(std::string(key));
        if (m == models.end()) {
            Missing(key);
            return nullptr;
        }
        auto f = m->second.find(std::string(function));
        const std::string name = std::string(key) + "." + std::string(function);
        if (f == m->second.end()) {
            Missing(name);
            return nullptr;
        }
        modelCalls.push_back(name);
        return &f->second;
    }
    void Missing(std::string_view name) {
        if (!Absent(name)) absent.emplace_back(name);
    }
    // The answer read as the screens read a table function's result.
    template <class T>
    static T CallTableFuncAnswer(const ScriptValue& v) {
        return std::visit(
            [](const auto& x) -> T {
                using V = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    return T{};
                } else if constexpr (std::is_same_v<T, bool>) {
                    return x != V{};
                } else {
                    return static_cast<T>(x);
                }
            },
            v);
    }
};

}  // namespace testsupport
