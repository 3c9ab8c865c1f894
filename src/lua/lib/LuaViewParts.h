#pragma once

// The game-side pieces that stand for script objects: script-backed view parts (with the item-cell and
// daily-package variants), the shop's chest box, the lifecycle bridge, and two placeholders.
#include <boost/describe/class.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "lua/LuaClient.h"

namespace QVLua {

class LuaViewPartBase : public engine::MonoBehaviour {
public:
    static constexpr std::string_view StaticTypeName() { return "LuaViewPartBase"; }
    std::string_view GetTypeName() const override { return StaticTypeName(); }

public:
    LuaTable luaTable;
    bool inited = false;
    std::string luaScriptName;

    // Once: calls the global luaScriptName + ".new" with the part's root object and the arguments spread;
    // keeps its first result (also when it returned nothing, the part is initialised).
    virtual void Init(const LuaArgs& args = {});
    // "Refresh" of the script object with the arguments spread; without a script object nothing runs
    // and a warning is logged.
    virtual void Refresh(const LuaArgs& args = {});

protected:
    void RefreshWith(std::string_view funcName, const LuaArgs& args);
    BOOST_DESCRIBE_CLASS(LuaViewPartBase, (engine::MonoBehaviour), (luaScriptName), (), ())
};

// An item cell of the scripts: refreshed through "RefreshWithItemVI".
class CSBaseItemCell : public LuaViewPartBase {
public:
    static constexpr std::string_view StaticTypeName() { return "CSBaseItemCell"; }
    std::string_view GetTypeName() const override { return StaticTypeName(); }

public:
    void Init(const LuaArgs& args = {}) override { LuaViewPartBase::Init(args); }
    void Refresh(const LuaArgs& args = {}) override { RefreshWith("RefreshWithItemVI", args); }
    BOOST_DESCRIBE_CLASS(CSBaseItemCell, (LuaViewPartBase), (), (), ())
};

class DailyPackageView : public LuaViewPartBase {
public:
    static constexpr std::string_view StaticTypeName() { return "DailyPackageView"; }
    std::string_view GetTypeName() const override { return StaticTypeName(); }

public:
    int32_t storeItemId = 0;
    BOOST_DESCRIBE_CLASS(DailyPackageView, (LuaViewPartBase), (storeItemId), (), ())
};

// The shop's chest box, made by the scripts' "ShopBoxView.new".
class ShopBoxView : public engine::MonoBehaviour {
public:
    static constexpr std::string_view StaticTypeName() { return "ShopBoxView"; }
    std::string_view GetTypeName() const override { return StaticTypeName(); }

public:
    using OpenChestAction = std::function<void(int32_t chestId, bool byRv, int32_t continuousCount)>;
    using OpenChestPreviewAction = std::function<void(int32_t storeId)>;

    LuaTable luaTable;
    bool inited = false;
    int32_t shopItemId = 0;

    void Init(OpenChestAction openChestAction, OpenChestPreviewAction openChestPreviewAction);
    void Refresh(int32_t nowSec);
    BOOST_DESCRIBE_CLASS(ShopBoxView, (engine::MonoBehaviour), (shopItemId), (), ())
};

// Forwards its own lifecycle to the callbacks the scripts set; each runs only when set at that moment.
class LuaMonoBridge : public engine::MonoBehaviour {
public:
    static constexpr std::string_view StaticTypeName() { return "LuaMonoBridge"; }
    std::string_view GetTypeName() const override { return StaticTypeName(); }

public:
    std::function<void()> LuaOnEnable;
    std::function<void()> LuaOnDisable;
    std::function<void()> LuaOnDestroy;
    std::function<void()> LuaAwake;
    std::function<void()> LuaStart;

protected:
    void Awake() override { Run(LuaAwake); }
    void Start() override { Run(LuaStart); }
    void OnEnable() override { Run(LuaOnEnable); }
    void OnDisable() override { Run(LuaOnDisable); }
    void OnDestroy() override { Run(LuaOnDestroy); }

private:
    static void Run(const std::function<void()>& fn) {
        if (fn) fn();
    }
    BOOST_DESCRIBE_CLASS(LuaMonoBridge, (engine::MonoBehaviour), (), (), ())
};

// Placeholders the scripts can see; they do nothing.
class HotFix : public engine::MonoBehaviour {
public:
    static constexpr std::string_view StaticTypeName() { return "HotFix"; }
    std::string_view GetTypeName() const override { return StaticTypeName(); }
    BOOST_DESCRIBE_CLASS(HotFix, (engine::MonoBehaviour), (), (), ())
};

class GameUtil {
public:
    static inline bool StreamingEncrypted = false;
    static std::optional<std::vector<uint8_t>> LoadDecryptBytes(const std::string&) { return std::nullopt; }
    static engine::GameObject* CreatePrefab(const std::string&) { return nullptr; }
};

}  // namespace QVLua
