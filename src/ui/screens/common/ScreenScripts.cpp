/*
 * Carries calls from C++ screens into the running Lua host and turns the results into plain C++
 * values. A call first gets a script table, either by running a constructor path or by looking up
 * a model in the game context, and then goes through LuaObjectCalls, which checks that the
 * function exists and catches standard exceptions. Failures come back as nullopt, null, false or
 * an empty value with a log entry, so a screen can carry on without the scripts. The one state
 * kept here is the set of names already reported missing.
 */
#include "ui/screens/common/ScreenScripts.h"

#include <exception>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/core/Transform.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "lua/LuaClient.h"
#include "lua/LuaGameTypes.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"

namespace {

using QVLua::LuaArg;
using QVLua::LuaClient;
using QVLua::LuaTable;
using QVLua::LuaValue;

// Names already reported missing in this run, so a screen that asks every frame logs once.
std::set<std::string>& Reported() {
    // A function-local static is built on first use, so the set is ready even when another static
    // initialiser asks for it.
    static std::set<std::string> reported;
    return reported;
}
// The first function empties the set, so names can be reported again afterwards; the second tells
// whether it holds anything.
const engine::RunScope::Entry reportedEntry(
    "ScreenScripts::reported", [] { Reported().clear(); }, [] { return !Reported().empty(); });

void Missing(std::string_view name) {
    // The insert reports true just for a new name: asking twice for the same text logs once, while
    // a different text for the same cause logs again.
    if (Reported().insert(std::string(name)).second)
        engine::Debug::LogError("[ScreenScripts] " + std::string(name) + " is missing");
}

// Unlike Missing, this logs on every call, because the error text can differ each time.
void Failed(std::string_view name, const std::exception& e) {
    engine::Debug::LogError("[ScreenScripts] " + std::string(name) + " failed: " + e.what());
}

// Only the first result is used. No result, nil, a string, a table or a function all become an
// empty ScriptValue.
ScriptValue ToScriptValue(const std::vector<LuaValue>& results) {
    if (results.empty()) return ScriptValue{};
    const LuaValue& v = results.front();
    switch (v.type()) {
        case LuaValue::Type::Boolean: return v.boolean();
        case LuaValue::Type::Integer: return v.integer();
        case LuaValue::Type::Number: return v.number();
        default: return ScriptValue{};
    }
}

// A game value as a script argument: the conversions every call shares, and the actions screens hand
// over. A value the scripts cannot take crosses as nil and is logged.
LuaArg ToArg(const std::any& value) {
    // any_cast matches the exact stored type, so a bare lambda is not recognised here; the caller
    // must wrap it in std::function before putting it in the std::any.
    if (const auto* a = std::any_cast<std::function<void()>>(&value)) return LuaArg(*a);
    if (const auto* b = std::any_cast<std::function<void(bool)>>(&value)) return LuaArg(*b);
    if (const auto* t = std::any_cast<engine::Transform*>(&value)) return LuaArg(*t);
    if (std::optional<LuaArg> arg = QVLua::ArgFromAny(value)) return *arg;
    engine::Debug::LogError(std::string("[ScreenScripts] A value of type ") + value.type().name() +
                            " cannot cross to the scripts");
    return LuaArg();
}

QVLua::LuaArgs ToArgs(const std::vector<std::any>& args) {
    QVLua::LuaArgs out;
    out.reserve(args.size());
    // A value that cannot cross still takes its place as nil, so the arguments after it keep their
    // positions.
    for (const std::any& a : args) out.push_back(ToArg(a));
    return out;
}

// A table made callable through a __call metamethod has the type Table and does not count as a
// function.
bool IsFunction(const LuaValue& v) { return v.type() == LuaValue::Type::Function; }

// A function of a script table, called with the table first.
class LuaObjectCalls {
public:
    // The name serves only the log messages; the table alone decides what is called.
    explicit LuaObjectCalls(LuaTable table, std::string name) : table_(std::move(table)), name_(std::move(name)) {}

    // Every result, none when the function is missing (logged once) or fails (logged).
    std::optional<std::vector<LuaValue>> Call(std::string_view function, const QVLua::LuaArgs& args) const {
        const std::string what = name_ + "." + std::string(function);
        try {
            // Checking before the call separates a function that is not there, logged once, from
            // one that raises an error, logged each time. The lookup stays inside the try because
            // reading the table can throw too.
            if (!IsFunction(table_.Get(function))) {
                Missing(what);
                return std::nullopt;
            }
            return LuaClient::CallMethod(table_, function, args);
        } catch (const std::exception& e) {
            Failed(what, e);
            return std::nullopt;
        }
    }

private:
    LuaTable table_;
    std::string name_;
};

// A cell whose script side drops the results: a screen gets no sign of a failed refresh, red dot
// or listener call beyond the log.
class LuaScriptCell : public IScriptCell {
public:
    LuaScriptCell(LuaTable table, std::string name) : calls_(std::move(table), std::move(name)) {}
    void RefreshWithItemVI(const QVConfig::ItemViewInfo& info) override {
        calls_.Call("RefreshWithItemVI", {LuaArg(info)});
    }
    void SetRedDotActive(bool active) override { calls_.Call("SetRedDotActive", {LuaArg(active)}); }
    void AddButtonListener(std::function<void()> onClick) override {
        calls_.Call("AddButtonListener", {LuaArg(std::move(onClick))});
    }

private:
    LuaObjectCalls calls_;
};

class LuaScriptObject : public IScriptObject {
public:
    LuaScriptObject(LuaTable table, std::string name) : calls_(std::move(table), std::move(name)) {}
    ScriptValue Call(std::string_view function, const std::vector<std::any>& args) override {
        std::optional<std::vector<LuaValue>> r = calls_.Call(function, ToArgs(args));
        return r ? ToScriptValue(*r) : ScriptValue{};
    }

private:
    LuaObjectCalls calls_;
};

// The facade over the running Lua host.
class LuaScreenScripts : public IScreenScripts {
public:
    std::shared_ptr<IScriptCell> NewCell(ScriptCellKind kind, engine::Transform* root) override {
        const std::string path(ScriptCellConstructor(kind));
        // The same three arguments go to each constructor, whatever the kind; the empty one in the
        // middle crosses as nil and keeps the true in third place.
        std::optional<LuaTable> table = Construct(path, {LuaArg(root), LuaArg(), LuaArg(true)});
        if (!table) return nullptr;
        return std::make_shared<LuaScriptCell>(*table, path);
    }

    std::shared_ptr<IScriptObject> NewObject(std::string_view constructorPath,
                                             const std::vector<std::any>& args) override {
        std::optional<LuaTable> table = Construct(constructorPath, ToArgs(args));
        if (!table) return nullptr;
        return std::make_shared<LuaScriptObject>(*table, std::string(constructorPath));
    }

    void SendProduct(int32_t key, std::any value) override {
        // Travels through the message dispatcher on the ProductController channel instead of a
        // script table, so it does not ask whether the Lua host is running.
        MessageDispatcher::SendWithChannel(std::string(QVMessage::Receiver::ProductController), key,
                                           std::move(value));
    }

    // Only probes for the model, so absence is an expected answer and is not logged.
    bool HasModel(std::string_view key) override { return Model(key, false).has_value(); }

    ScriptValue CallModel(std::string_view key, std::string_view function,
                          const std::vector<std::any>& args) override {
        std::optional<std::vector<LuaValue>> r = ModelCall(key, function, ToArgs(args));
        return r ? ToScriptValue(*r) : ScriptValue{};
    }

    std::optional<bool> TowerHaveEnterableLevel(int64_t power) override {
        std::optional<std::vector<LuaValue>> r = ModelCall(kTowerModel, "HaveEnterableLevel", {LuaArg(power)});
        // Nullopt means the question could not be asked. Once the call succeeds, anything but a
        // boolean true as first result, including no result, counts as false.
        if (!r) return std::nullopt;
        return !r->empty() && r->front().type() == LuaValue::Type::Boolean && r->front().boolean();
    }

    bool TowerFinishLevel(std::function<void(bool)> done) override {
        // The scripts call back once; a second call of theirs reaches nobody.
        auto once = std::make_shared<std::function<void(bool)>>(std::move(done));
        // Copies of this function share one callback through the pointer, so the first call
        // through any copy uses it up for all of them. An empty callback passed in is ignored in
        // the same way.
        std::function<void(bool)> guarded = [once](bool ok) {
            if (!*once) return;
            // The callback is taken out and the shared slot emptied before it runs, so a second
            // call made from inside the callback finds nothing to run.
            auto f = std::move(*once);
            *once = nullptr;
            f(ok);
        };
        // True means the script function ran without an error, not that the level was finished;
        // that answer comes through the callback.
        return ModelCall(kTowerModel, "FinishTowerLevel", {LuaArg(std::move(guarded))}).has_value();
    }

    std::optional<int64_t> TowerCurrentLevel() override {
        std::optional<LuaTable> model = Model(kTowerModel, true);
        if (!model) return std::nullopt;
        return IntAt(*model, "towerPrstData.towerRecord.curLevel",
                     std::string(kTowerModel) + ".towerPrstData.towerRecord.curLevel");
    }

    std::optional<PiggyBankResult> GetPiggyBankResult() override {
        std::optional<std::vector<LuaValue>> r = ModelCall(kPiggyBankModel, "GetPiggyBankResult", {});
        if (!r) return std::nullopt;
        // A failed call has already been logged by this point; this reports a call that succeeded
        // but returned something other than a table.
        if (r->empty() || r->front().type() != LuaValue::Type::Table) {
            Missing("PiggyBankModel.GetPiggyBankResult's table");
            return std::nullopt;
        }
        const LuaTable t = r->front().table();
        PiggyBankResult out;
        try {
            // Fields are read leniently: a wrong or absent type gives false or 0 and the result is
            // still returned. Only an exception discards it as a whole.
            const LuaValue open = t.Get("isOpenPiggyBank");
            out.isOpenPiggyBank = open.type() == LuaValue::Type::Boolean && open.boolean();
            out.curGrade = static_cast<int32_t>(Integer(t.Get("curGrade")));
            out.buyTime = Integer(t.Get("buyTime"));
            out.curGem = static_cast<int32_t>(Integer(t.Get("curGem")));
        } catch (const std::exception& e) {
            Failed("PiggyBankModel.GetPiggyBankResult", e);
            return std::nullopt;
        }
        return out;
    }

    std::optional<int32_t> GetMaxGemNum(int32_t curGrade) override {
        std::optional<std::vector<LuaValue>> r = ModelCall(kPiggyBankModel, "GetMaxGemNum", {LuaArg(curGrade)});
        if (!r) return std::nullopt;
        // A successful call without a result gives 0, while nullopt is kept for a call that could
        // not be made.
        return r->empty() ? 0 : static_cast<int32_t>(Integer(r->front()));
    }

    bool GetPiggyBankInfo(std::function<void(bool)> done) override {
        // The callback is passed on without the once-only guard of TowerFinishLevel, so it runs as
        // often as the script calls it.
        return ModelCall(kPiggyBankModel, "GetPiggyBankInfo", {LuaArg(std::move(done))}).has_value();
    }

    bool DispatchShowRedDot() override {
        std::optional<std::vector<LuaValue>> r = ModelCall(kDispatchModel, "ShowRedDot", {});
        // An absent model, a failed call and a false answer all come out as false here.
        return r && !r->empty() && r->front().type() == LuaValue::Type::Boolean && r->front().boolean();
    }

    std::vector<DispatchEntity> DispatchEntities() override {
        std::optional<LuaTable> model = Model(kDispatchModel, true);
        if (!model) return {};
        std::vector<DispatchEntity> out;
        try {
            const LuaValue list = model->Get("sortedEntityList");
            if (list.type() != LuaValue::Type::Table) {
                Missing("DispatchModel.sortedEntityList");
                return {};
            }
            const LuaTable entries = list.table();
            // Lua sequences start at 1, so a list of three entries is read at 1, 2 and 3.
            for (int64_t i = 1; i <= entries.Length(); ++i) {
                const LuaValue e = entries.Get(i);
                // Entries that are not tables are skipped, so the returned list can be shorter
                // than the script's and its indexes need not match.
                if (e.type() != LuaValue::Type::Table) continue;
                const LuaTable entity = e.table();
                DispatchEntity d;
                LuaObjectCalls calls(entity, "DispatchModel.sortedEntityList entry");
                // When the call fails, inProgress keeps its default and the entry is still added
                // with its end time.
                if (auto r = calls.Call("IsInprogress", {}))
                    d.inProgress = !r->empty() && r->front().type() == LuaValue::Type::Boolean &&
                                   r->front().boolean();
                d.endTime = Integer(entity.Get("endTime"));
                out.push_back(d);
            }
        } catch (const std::exception& e) {
            // Entries read before the exception are kept and returned, so a caller may receive the
            // first part of the list.
            Failed("DispatchModel.sortedEntityList", e);
        }
        return out;
    }

    bool OpenGuild() override { return ModelCall(kGuildModel, "OpenGuild", {}).has_value(); }

    bool IsScriptWindow(const std::string& screenId) override {
        Ombrel::UIFramework::UIFrame* frame = Frame();
        return frame != nullptr && frame->IsLuaWindow(screenId);
    }

    bool OpenWindow(const std::string& screenId) override { return Open(screenId, std::any()); }

    bool OpenWindow(const std::string& screenId, const ScriptFields& fields) override {
        // The fields need a table created inside the Lua environment, so the host is checked
        // before anything is built.
        if (!LuaClient::IsRunning()) {
            Missing("the script host for " + screenId);
            return false;
        }
        try {
            LuaTable table = LuaClient::Env().NewTable();
            // A value that crosses as nil leaves its field absent, since assigning nil in a Lua
            // table stores nothing.
            for (const auto& [name, value] : fields) table.Set(name, ToArg(value));
            return Open(screenId, std::any(table));
        } catch (const std::exception& e) {
            Failed(screenId, e);
            return false;
        }
    }

    std::optional<int64_t> GlobalInt(std::string_view path) override {
        if (!LuaClient::IsRunning()) {
            Missing(path);
            return std::nullopt;
        }
        try {
            const LuaValue v = LuaClient::Env().GetInPath(path);
            // Only an integer is accepted; a Number is reported as missing even when its value is
            // whole, unlike in Integer below.
            if (v.type() != LuaValue::Type::Integer) {
                Missing(path);
                return std::nullopt;
            }
            return v.integer();
        } catch (const std::exception& e) {
            Failed(path, e);
            return std::nullopt;
        }
    }

private:
    static Ombrel::UIFramework::UIFrame* Frame() {
        Veltrane::UIManager* ui = Veltrane::UIManager::main();
        // Without a UI manager there is no frame, and callers treat null as having no script
        // windows.
        return ui != nullptr ? ui->frame() : nullptr;
    }

    static int64_t Integer(const LuaValue& v) {
        if (v.type() == LuaValue::Type::Integer) return v.integer();
        // The cast drops the fraction towards zero: 12.9 becomes 12 and -1.5 becomes -1. Values
        // that are not numeric give 0.
        if (v.type() == LuaValue::Type::Number) return static_cast<int64_t>(v.number());
        return 0;
    }

    bool Open(const std::string& screenId, std::any data) {
        Ombrel::UIFramework::UIFrame* frame = Frame();
        // Both OpenWindow forms end here, so neither can open a screen that the frame does not
        // list as a Lua window.
        if (frame == nullptr || !frame->IsLuaWindow(screenId)) {
            Missing("script window " + screenId);
            return false;
        }
        return frame->OpenWindowOnLua(screenId, std::move(data)) != nullptr;
    }

    static std::optional<LuaTable> Construct(std::string_view path, const QVLua::LuaArgs& args) {
        if (!LuaClient::IsRunning()) {
            Missing(path);
            return std::nullopt;
        }
        try {
            // The path is resolved once to check it and again by the call, so a wrong path is
            // logged once instead of raising an error at each attempt.
            if (!IsFunction(LuaClient::Env().GetInPath(path))) {
                Missing(path);
                return std::nullopt;
            }
            std::vector<LuaValue> results = LuaClient::CallLua(path, args);
            // A constructor must return its object as the first result; further results are
            // ignored.
            if (results.empty() || results.front().type() != LuaValue::Type::Table) {
                Missing(std::string(path) + "'s object");
                return std::nullopt;
            }
            return results.front().table();
        } catch (const std::exception& e) {
            Failed(path, e);
            return std::nullopt;
        }
    }

    // The script table registered under `key`; none (logged once when `report`) when there is none.
    static std::optional<LuaTable> Model(std::string_view key, bool report) {
        const std::string k(key);
        // The context is asked on each call and nothing is cached, so a model replaced there is
        // used from the next call on. Contains comes first so that an unknown key is never passed
        // to Retrieve.
        if (!GameContext::Main().Contains(k)) {
            if (report) Missing(k);
            return std::nullopt;
        }
        std::shared_ptr<LuaTable> table = GameContext::Retrieve(k).As<LuaTable>();
        // Tests both the pointer and the table handle it points to, since either can be empty.
        if (!table || !*table) {
            if (report) Missing(k + " as a script table");
            return std::nullopt;
        }
        return *table;
    }

    static std::optional<std::vector<LuaValue>> ModelCall(std::string_view key, std::string_view function,
                                                          const QVLua::LuaArgs& args) {
        std::optional<LuaTable> model = Model(key, true);
        if (!model) return std::nullopt;
        // The key doubles as the log name, so a failure is reported as the key, a dot and the
        // function.
        return LuaObjectCalls(*model, std::string(key)).Call(function, args);
    }

    static std::optional<int64_t> IntAt(const LuaTable& table, std::string_view path, const std::string& name) {
        try {
            // The path is relative to the table, while the name is the full text used in the log.
            const LuaValue v = table.GetInPath(path);
            if (v.type() != LuaValue::Type::Integer) {
                Missing(name);
                return std::nullopt;
            }
            return v.integer();
        } catch (const std::exception& e) {
            Failed(name, e);
            return std::nullopt;
        }
    }
};

}  // namespace

std::string_view ScriptCellConstructor(ScriptCellKind kind) {
    switch (kind) {
        case ScriptCellKind::Btn: return "BaseItemCellBtn.new";
        case ScriptCellKind::Extra: return "BaseItemCellExtra.new";
        case ScriptCellKind::Get: return "BaseItemCellGet.new";
        case ScriptCellKind::Equip: return "BaseItemCellEquip.new";
        // Base leaves the switch for the return below, which also serves a value outside the
        // enumeration.
        case ScriptCellKind::Base: break;
    }
    return "BaseItemCell.new";
}

// An implementation registered in the context takes precedence over the Lua one. The returned
// reference does not keep a registered object alive, so callers should ask again for each use
// instead of storing it.
IScreenScripts& IScreenScripts::Get() {
    if (std::shared_ptr<IScreenScripts> registered = GameContext::TryRetrieve<IScreenScripts>())
        return *registered;
    // Stateless apart from the run's reports, so one object serves every run.
    static LuaScreenScripts overLua;
    return overLua;
}
