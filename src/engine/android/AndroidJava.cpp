/*
 * Runs the Java bridge against classes defined in C++. A call on an object or class handle looks
 * its handler up in the FakeJavaClass behind the handle, wraps the values in JavaArgs, logs the
 * call and runs the handler; a proxy goes the other way and lets the Java side call C++ handlers.
 * The classes and the call log sit in one registry behind a mutex, and the built-in fakes enter it
 * when a class is first looked up, defined or removed. Failed lookups and wrong argument kinds
 * surface as AndroidJavaException, a null handle as NullReferenceException.
 */
#include "engine/android/AndroidJava.h"

#include <utility>

#include "engine/android/AndroidFakes.h"
#include "engine/android/FakeJava.h"
#include "engine/android/JavaMainThread.h"
#include "engine/core/Exceptions.h"
#include "engine/core/RunScope.h"

namespace engine {

// ---- values and arguments ----

std::string JavaKindName(const JavaValue& value) {
    // A null handle and a null proxy are named "null", like the empty value. A new alternative in
    // JavaValue needs its own overload here; without one std::visit fails to compile or picks an
    // overload the value converts to.
    struct Namer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool) const { return "boolean"; }
        std::string operator()(int32_t) const { return "int"; }
        std::string operator()(int64_t) const { return "long"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(double) const { return "double"; }
        std::string operator()(const std::string&) const { return "String"; }
        std::string operator()(const AndroidJavaObject& o) const {
            return o.IsNull() ? "null" : o.className();
        }
        std::string operator()(const std::shared_ptr<AndroidJavaProxy>& p) const {
            return p ? "proxy " + p->javaInterface() : "null";
        }
        std::string operator()(const std::vector<int32_t>&) const { return "int[]"; }
        std::string operator()(const std::vector<int64_t>&) const { return "long[]"; }
    };
    return std::visit(Namer{}, value);
}

namespace detail {

void ThrowCast(const JavaValue& value, std::string_view wanted, std::string_view where) {
    throw AndroidJavaException(
        "java.lang.ClassCastException",
        std::string(where) + " gave " + JavaKindName(value) + ", not " + std::string(wanted));
}

// Null is tested first because className() gives an empty name for it: a null handle and "cancel"
// give "null.cancel", a vibrator gives "android.os.Vibrator.cancel".
std::string Where(const AndroidJavaObject& object, std::string_view member) {
    return (object.IsNull() ? std::string("null") : object.className()) + "." + std::string(member);
}

}  // namespace detail

const JavaValue& JavaArgs::operator[](size_t i) const {
    if (i >= values_.size()) {
        throw AndroidJavaException("java.lang.IllegalArgumentException",
                                   method_ + " has no argument " + std::to_string(i) + " " + Signature());
    }
    return values_[i];
}

// The typed getters end here both for a wrong kind and for an index past the end, which reads "got
// nothing". It does not return, which is why they have no return statement after the call.
void JavaArgs::Mismatch(size_t i, std::string_view wanted) const {
    throw AndroidJavaException("java.lang.IllegalArgumentException",
                               method_ + " argument " + std::to_string(i) + ": expected " +
                                   std::string(wanted) + ", got " +
                                   (i < values_.size() ? JavaKindName(values_[i]) : "nothing"));
}

bool JavaArgs::Bool(size_t i) const {
    if (i < size())
        if (auto* v = std::get_if<bool>(&values_[i])) return *v;
    Mismatch(i, "boolean");
}

int32_t JavaArgs::Int(size_t i) const {
    if (i < size())
        if (auto* v = std::get_if<int32_t>(&values_[i])) return *v;
    Mismatch(i, "int");
}

// An int is widened as Java does; the reverse does not hold, and Int refuses a long.
int64_t JavaArgs::Long(size_t i) const {
    if (i < size()) {
        if (auto* v = std::get_if<int64_t>(&values_[i])) return *v;
        if (auto* v = std::get_if<int32_t>(&values_[i])) return *v;
    }
    Mismatch(i, "long");
}

// Takes an int as well, which Matches does not accept for "float", so a handler that tests Matches
// first is the stricter one. Large ints lose precision: 16777217 becomes 16777216.
float JavaArgs::Float(size_t i) const {
    if (i < size()) {
        if (auto* v = std::get_if<float>(&values_[i])) return *v;
        if (auto* v = std::get_if<int32_t>(&values_[i])) return static_cast<float>(*v);
    }
    Mismatch(i, "float");
}

double JavaArgs::Double(size_t i) const {
    if (i < size()) {
        if (auto* v = std::get_if<double>(&values_[i])) return *v;
        if (auto* v = std::get_if<float>(&values_[i])) return *v;
        if (auto* v = std::get_if<int32_t>(&values_[i])) return *v;
    }
    Mismatch(i, "double");
}

// A null reads as an empty string, so a handler that must tell the two apart has to look at the
// raw value through operator[].
std::string JavaArgs::String(size_t i) const {
    if (i < size()) {
        if (auto* v = std::get_if<std::string>(&values_[i])) return *v;
        if (std::holds_alternative<std::monostate>(values_[i])) return std::string();
    }
    Mismatch(i, "String");
}

AndroidJavaObject JavaArgs::Object(size_t i) const {
    if (i < size()) {
        if (auto* v = std::get_if<AndroidJavaObject>(&values_[i])) return *v;
        if (std::holds_alternative<std::monostate>(values_[i])) return AndroidJavaObject();
    }
    Mismatch(i, "Object");
}

std::shared_ptr<AndroidJavaProxy> JavaArgs::Proxy(size_t i) const {
    if (i < size()) {
        if (auto* v = std::get_if<std::shared_ptr<AndroidJavaProxy>>(&values_[i])) return *v;
        if (std::holds_alternative<std::monostate>(values_[i])) return nullptr;
    }
    Mismatch(i, "proxy");
}

std::vector<int32_t> JavaArgs::IntArray(size_t i) const {
    if (i < size()) {
        if (auto* v = std::get_if<std::vector<int32_t>>(&values_[i])) return *v;
        if (std::holds_alternative<std::monostate>(values_[i])) return {};
    }
    Mismatch(i, "int[]");
}

// A null gives an empty array, though Matches does not accept null for "long[]". An int[] is
// refused and not widened element by element.
std::vector<int64_t> JavaArgs::LongArray(size_t i) const {
    if (i < size()) {
        if (auto* v = std::get_if<std::vector<int64_t>>(&values_[i])) return *v;
        if (std::holds_alternative<std::monostate>(values_[i])) return {};
    }
    Mismatch(i, "long[]");
}

// Lets one handler serve several Java overloads. The number of values must agree, and an int also
// passes as "long": {"long", "int"} accepts two ints. A handler with both an int and a long form
// therefore has to test the int form first.
bool JavaArgs::Matches(std::initializer_list<std::string_view> kinds) const {
    if (kinds.size() != values_.size()) return false;
    size_t i = 0;
    for (std::string_view kind : kinds) {
        const JavaValue& v = values_[i++];
        bool ok = false;
        if (kind == "boolean")
            ok = std::holds_alternative<bool>(v);
        else if (kind == "int")
            ok = std::holds_alternative<int32_t>(v);
        else if (kind == "long")
            ok = std::holds_alternative<int64_t>(v) || std::holds_alternative<int32_t>(v);
        else if (kind == "float")
            ok = std::holds_alternative<float>(v);
        else if (kind == "double")
            ok = std::holds_alternative<double>(v) || std::holds_alternative<float>(v);
        else if (kind == "String")
            ok = std::holds_alternative<std::string>(v) || std::holds_alternative<std::monostate>(v);
        else if (kind == "Object")
            ok = std::holds_alternative<AndroidJavaObject>(v) || std::holds_alternative<std::monostate>(v);
        else if (kind == "proxy")
            ok = std::holds_alternative<std::shared_ptr<AndroidJavaProxy>>(v);
        else if (kind == "int[]")
            ok = std::holds_alternative<std::vector<int32_t>>(v);
        else if (kind == "long[]")
            ok = std::holds_alternative<std::vector<int64_t>>(v);
        // A kind name that is not in the chain leaves ok false, so a misspelt one never matches.
        if (!ok) return false;
    }
    return true;
}

std::string JavaArgs::Signature() const {
    std::string out = "(";
    for (size_t i = 0; i < values_.size(); ++i) {
        if (i > 0) out += ", ";
        out += JavaKindName(values_[i]);
    }
    return out + ")";
}

// ---- objects and classes ----

namespace {

std::shared_ptr<FakeJavaClass> RequireClass(std::string_view className) {
    auto cls = AndroidJava::FindClass(className);
    if (!cls) throw AndroidJavaException("java.lang.ClassNotFoundException", std::string(className));
    return cls;
}

}  // namespace

// Returns a reference, so the null case needs a string that outlives the call; otherwise the name
// belongs to the class the instance holds.
const std::string& AndroidJavaObject::className() const {
    static const std::string none;
    return instance_ ? instance_->cls->name() : none;
}

const detail::JavaInstance& AndroidJavaObject::Checked() const {
    if (!instance_) throw NullReferenceException();
    return *instance_;
}

// The call is logged once the class is found and before the constructor runs, so a construction
// that then fails is still in the log. The log gets a copy of the arguments because they are moved
// on below. A class without a constructor can be made with no arguments only.
std::shared_ptr<detail::JavaInstance> AndroidJavaObject::Construct(std::string_view className,
                                                                   std::vector<JavaValue> args) {
    JavaMainThread::AttachToEngine();
    auto cls = RequireClass(className);
    auto instance = std::make_shared<detail::JavaInstance>();
    instance->cls = cls;
    AndroidJava::RecordCall({cls->name(), "<init>", false, args});
    if (const auto* ctor = cls->constructor()) {
        (*ctor)(AndroidJavaObject(instance), JavaArgs("<init>", std::move(args)));
    } else if (!args.empty()) {
        JavaArgs a("<init>", std::move(args));
        throw AndroidJavaException("java.lang.NoSuchMethodError",
                                   "no constructor " + cls->name() + a.Signature());
    }
    return instance;
}

// Stands for the class itself: isClass makes CallValue, GetValue and SetValue refuse the handle,
// while the static members work. Nothing is logged, since no constructor runs.
std::shared_ptr<detail::JavaInstance> AndroidJavaObject::ClassObject(std::string_view className) {
    JavaMainThread::AttachToEngine();
    auto instance = std::make_shared<detail::JavaInstance>();
    instance->cls = RequireClass(className);
    instance->isClass = true;
    return instance;
}

AndroidJavaClass::AndroidJavaClass(std::string_view className) : AndroidJavaObject(ClassObject(className)) {}

JavaValue AndroidJavaObject::CallValue(std::string_view method, std::vector<JavaValue> args) const {
    const detail::JavaInstance& self = Checked();
    const std::string& cls = self.cls->name();
    if (self.isClass) {
        throw AndroidJavaException("java.lang.NoSuchMethodError",
                                   "no instance method \"" + std::string(method) + "\" on class object " +
                                       cls + " (static methods need CallStatic)");
    }
    const auto* fn = self.cls->FindMethod(method);
    JavaArgs a(std::string(method), std::move(args));
    if (fn == nullptr) {
        throw AndroidJavaException("java.lang.NoSuchMethodError",
                                   "no method " + cls + "." + std::string(method) + a.Signature());
    }
    // Logged before the handler runs, so a call that throws inside it is recorded while an unknown
    // method is not. RecordCall has released the registry lock by the time the handler starts, so
    // a handler may use the bridge itself.
    AndroidJava::RecordCall({cls, std::string(method), false, a.values()});
    return (*fn)(*this, a);
}

// Does not look at isClass, so a static method can be called through an instance handle as well as
// through a class object.
JavaValue AndroidJavaObject::CallStaticValue(std::string_view method, std::vector<JavaValue> args) const {
    const detail::JavaInstance& self = Checked();
    // Held through the call: a fake may replace its own class's registration meanwhile.
    std::shared_ptr<FakeJavaClass> keep = self.cls;
    const auto* fn = keep->FindStatic(method);
    JavaArgs a(std::string(method), std::move(args));
    if (fn == nullptr) {
        throw AndroidJavaException("java.lang.NoSuchMethodError", "no static method " + keep->name() + "." +
                                                                      std::string(method) + a.Signature());
    }
    AndroidJava::RecordCall({keep->name(), std::string(method), true, a.values()});
    return (*fn)(a);
}

JavaValue AndroidJavaObject::GetValue(std::string_view field) const {
    const detail::JavaInstance& self = Checked();
    auto it = self.fields.find(field);
    if (self.isClass || it == self.fields.end()) {
        throw AndroidJavaException("java.lang.NoSuchFieldError",
                                   "no field " + self.cls->name() + "." + std::string(field));
    }
    return it->second;
}

// Const applies to the handle alone: the fields belong to the instance, so copies of the handle
// that share it see the new value.
void AndroidJavaObject::SetValue(std::string_view field, JavaValue value) const {
    const detail::JavaInstance& self = Checked();
    if (self.isClass) {
        throw AndroidJavaException("java.lang.NoSuchFieldError", "no instance field " + std::string(field) +
                                                                     " on class object " + self.cls->name());
    }
    // Fields of a fake object come into being when first set.
    instance_->fields.insert_or_assign(std::string(field), std::move(value));
}

JavaValue AndroidJavaObject::GetStaticValue(std::string_view field) const {
    const detail::JavaInstance& self = Checked();
    JavaValue out;
    if (!self.cls->GetStaticField(field, out)) {
        throw AndroidJavaException("java.lang.NoSuchFieldError",
                                   "no static field " + self.cls->name() + "." + std::string(field));
    }
    return out;
}

// Unlike an instance field, a static field must have been defined with DefineStaticField before; a
// misspelt name throws and creates nothing.
void AndroidJavaObject::SetStaticValue(std::string_view field, JavaValue value) const {
    const detail::JavaInstance& self = Checked();
    if (!self.cls->SetStaticField(field, std::move(value))) {
        throw AndroidJavaException("java.lang.NoSuchFieldError",
                                   "no static field " + self.cls->name() + "." + std::string(field));
    }
}

// ---- proxies ----

AndroidJavaProxy::AndroidJavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {
    // Attaches here as Construct and ClassObject do, so this has happened before InvokeLater posts
    // a call even when no Java object was ever made.
    JavaMainThread::AttachToEngine();
}

// Runs the handler at once on the calling thread. Proxy calls do not enter the call log.
JavaValue AndroidJavaProxy::Invoke(const std::string& method, const JavaArgs& args) {
    auto it = handlers_.find(method);
    if (it == handlers_.end()) {
        throw AndroidJavaException("java.lang.NoSuchMethodError", "no method " + method + args.Signature() +
                                                                      " in proxy of " + javaInterface_);
    }
    return it->second(args);
}

AndroidJavaProxy& AndroidJavaProxy::On(std::string method, Handler handler) {
    handlers_.insert_or_assign(std::move(method), std::move(handler));
    return *this;
}

AndroidJavaProxy& AndroidJavaProxy::On(std::string method, std::function<void(const JavaArgs&)> handler) {
    // The explicit Handler selects the overload above. A bare lambda would fit both function
    // types, since one returning void accepts a callable whose result is dropped, and the call
    // would be ambiguous.
    return On(std::move(method), Handler([h = std::move(handler)](const JavaArgs& a) -> JavaValue {
                  h(a);
                  return std::monostate{};
              }));
}

// Returns before the handler has run, so a method without a handler throws later, inside the
// posted call. The proxy must be owned by a shared_ptr; otherwise shared_from_this throws
// std::bad_weak_ptr.
void AndroidJavaProxy::InvokeLater(std::string method, std::vector<JavaValue> args) {
    // Holding the proxy keeps it alive until the call has run, as Java holds its listeners.
    JavaMainThread::Post([self = shared_from_this(), method = std::move(method),
                          args = std::move(args)]() mutable { self->Invoke(method, std::move(args)); });
}

// ---- fake classes and the registry ----

FakeJavaClass& FakeJavaClass::DefineStatic(std::string method, StaticMethod fn) {
    statics_.insert_or_assign(std::move(method), std::move(fn));
    return *this;
}

FakeJavaClass& FakeJavaClass::DefineMethod(std::string method, InstanceMethod fn) {
    methods_.insert_or_assign(std::move(method), std::move(fn));
    return *this;
}

// Static fields are locked because handles can change them during a run. The method maps have no
// lock, so methods are to be defined before other threads call the class.
FakeJavaClass& FakeJavaClass::DefineStaticField(std::string field, JavaValue value) {
    std::lock_guard lock(fieldMutex_);
    staticFields_.insert_or_assign(std::move(field), std::move(value));
    return *this;
}

FakeJavaClass& FakeJavaClass::DefineConstructor(Constructor fn) {
    constructor_ = std::move(fn);
    return *this;
}

// Unlike Construct, this runs no constructor and logs no call, so a fake can hand out objects
// unseen. It needs a class owned by a shared_ptr, as DefineClass makes it.
AndroidJavaObject FakeJavaClass::NewObject() {
    auto instance = std::make_shared<detail::JavaInstance>();
    instance->cls = shared_from_this();
    return AndroidJavaObject(instance);
}

// The pointer leads into the class's own map, so the caller has to keep the class alive while it
// uses the handler.
const FakeJavaClass::StaticMethod* FakeJavaClass::FindStatic(std::string_view method) const {
    auto it = statics_.find(method);
    return it == statics_.end() ? nullptr : &it->second;
}

const FakeJavaClass::InstanceMethod* FakeJavaClass::FindMethod(std::string_view method) const {
    auto it = methods_.find(method);
    return it == methods_.end() ? nullptr : &it->second;
}

bool FakeJavaClass::GetStaticField(std::string_view field, JavaValue& out) const {
    std::lock_guard lock(fieldMutex_);
    auto it = staticFields_.find(field);
    if (it == staticFields_.end()) return false;
    out = it->second;
    return true;
}

bool FakeJavaClass::SetStaticField(std::string_view field, JavaValue value) {
    std::lock_guard lock(fieldMutex_);
    auto it = staticFields_.find(field);
    if (it == staticFields_.end()) return false;
    it->second = std::move(value);
    return true;
}

namespace {

// The mutex guards the other three members. std::less<> lets the map be searched with a
// string_view without building a string.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<FakeJavaClass>, std::less<>> classes;
    std::vector<JavaCallRecord> calls;
    bool installed = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

// The built-ins go in on first use, outside the registry lock (installing defines classes).
void EnsureInstalled() {
    auto& r = registry();
    {
        std::lock_guard lock(r.mutex);
        if (r.installed) return;
        // Set before Install runs, because Install calls DefineClass, which comes back to this
        // function; with the flag still false that would recurse without end.
        r.installed = true;
    }
    AndroidFakes::Install();
}

// Classes a run defined and the calls it made; the built-in fakes come back fresh.
const RunScope::Entry bridgeEntry(
    "AndroidJava", [] { AndroidJava::Reset(); },
    [] {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        return !r.calls.empty();
    });

}  // namespace

// The built-ins go in first, so a caller's own version of a built-in class is not overwritten by a
// later first-use install. An existing class of that name is replaced, but objects made from it
// keep the old one. The returned reference lasts until the class is redefined, removed or reset.
FakeJavaClass& AndroidJava::DefineClass(std::string name) {
    EnsureInstalled();
    auto cls = std::make_shared<FakeJavaClass>(name);
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto& slot = r.classes[std::move(name)];
    slot = std::move(cls);
    return *slot;
}

// The shared_ptr keeps the class usable for the caller even if it is removed or replaced
// meanwhile.
std::shared_ptr<FakeJavaClass> AndroidJava::FindClass(std::string_view name) {
    EnsureInstalled();
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(name);
    return it == r.classes.end() ? nullptr : it->second;
}

bool AndroidJava::HasClass(std::string_view name) { return FindClass(name) != nullptr; }

// Installs first as well; otherwise a built-in removed before first use would come back with the
// install.
void AndroidJava::RemoveClass(std::string_view name) {
    EnsureInstalled();
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Found first and erased by iterator, because erasing by a string_view key needs C++23.
    if (auto it = r.classes.find(name); it != r.classes.end()) r.classes.erase(it);
}

std::vector<JavaCallRecord> AndroidJava::Calls() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.calls;
}

void AndroidJava::ClearCalls() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.calls.clear();
}

void AndroidJava::RecordCall(JavaCallRecord record) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.calls.push_back(std::move(record));
}

// Handles from before keep their old class, but built-in methods that need the fake state then
// throw, since Install replaces it.
void AndroidJava::Reset() {
    auto& r = registry();
    {
        std::lock_guard lock(r.mutex);
        r.classes.clear();
        r.calls.clear();
        // Set here so that the DefineClass calls in Install do not start a second install. The
        // lock ends with this block because those calls take the same mutex, which is not
        // recursive.
        r.installed = true;
    }
    AndroidFakes::Install();
}

void AndroidJava::Throw(std::string javaClass, const std::string& detail) {
    throw AndroidJavaException(std::move(javaClass), detail);
}

}  // namespace engine
