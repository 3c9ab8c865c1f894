#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/android/AndroidJava.h"

namespace engine {

// A Java class as the headless bridge knows it: what tests and platform stand-ins register in place of a
// plug-in. Methods are functions over JavaArgs; a method name may stand for several Java overloads, the
// function telling them apart by the arguments (JavaArgs::Matches). Define a class's members before it is
// used; a class is not changed while a call into it runs.
class FakeJavaClass : public std::enable_shared_from_this<FakeJavaClass> {
public:
    using StaticMethod = std::function<JavaValue(const JavaArgs&)>;
    using InstanceMethod = std::function<JavaValue(const AndroidJavaObject& self, const JavaArgs&)>;
    using Constructor = std::function<void(const AndroidJavaObject& self, const JavaArgs&)>;

    explicit FakeJavaClass(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    FakeJavaClass& DefineStatic(std::string method, StaticMethod fn);
    FakeJavaClass& DefineMethod(std::string method, InstanceMethod fn);
    FakeJavaClass& DefineStaticField(std::string field, JavaValue value);
    // Without a constructor, `new` takes no arguments and makes a bare object.
    FakeJavaClass& DefineConstructor(Constructor fn);

    // A new object of this class, made without its constructor (a fake handing out Java objects).
    AndroidJavaObject NewObject();

    // -- used by the bridge --
    const StaticMethod* FindStatic(std::string_view method) const;
    const InstanceMethod* FindMethod(std::string_view method) const;
    const Constructor* constructor() const { return constructor_ ? &constructor_ : nullptr; }
    bool GetStaticField(std::string_view field, JavaValue& out) const;
    bool SetStaticField(std::string_view field, JavaValue value);

private:
    std::string name_;
    std::map<std::string, StaticMethod, std::less<>> statics_;
    std::map<std::string, InstanceMethod, std::less<>> methods_;
    std::map<std::string, JavaValue, std::less<>> staticFields_;
    Constructor constructor_;
    mutable std::mutex fieldMutex_;
};

namespace detail {
// One Java object (or, with isClass, a class used through AndroidJavaClass).
struct JavaInstance {
    std::shared_ptr<FakeJavaClass> cls;
    bool isClass = false;
    std::map<std::string, JavaValue, std::less<>> fields;
};
}  // namespace detail

// One call that went through the bridge (for tests of later plug-ins).
struct JavaCallRecord {
    std::string className;
    std::string method;  // "<init>" for constructors
    bool isStatic = false;
    std::vector<JavaValue> args;
};

// The registry of fake Java classes by name. It starts with the built-in fakes (AndroidFakes.h).
class AndroidJava {
public:
    // Registers (or replaces) a class and returns it for its members to be defined.
    static FakeJavaClass& DefineClass(std::string name);
    static std::shared_ptr<FakeJavaClass> FindClass(std::string_view name);
    static bool HasClass(std::string_view name);
    static void RemoveClass(std::string_view name);

    // Every call made through the bridge since the last clear, in order.
    static std::vector<JavaCallRecord> Calls();
    static void ClearCalls();
    static void RecordCall(JavaCallRecord record);

    // Drops every class and the call log, then installs fresh built-in fakes (tests).
    static void Reset();

    // Raises a Java exception from inside a fake.
    [[noreturn]] static void Throw(std::string javaClass, const std::string& detail);
};

}  // namespace engine
