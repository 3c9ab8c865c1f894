/*
 * Exercises a registry that hands out shared objects by type or by string key, and an injector
 * that fills an object's declared properties from it. Registration keeps the first object in a
 * slot unless Replace or Unregister is used. Resolve reads a class's DeclareInjection, builds a
 * plan of setters through the reflection mapper, and then looks up each property in the plan's
 * order. The small types between the tests each set up one case of lookup, inheritance, access or
 * constructor choice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"
#include "foundation/GameContext.h"

namespace {

// Tests work on registries of their own; the process-wide one is used only to check that it forwards.

struct IStageTable {
    virtual ~IStageTable() = default;
    virtual int Rows() const = 0;
};
// The row count only serves to tell one instance from another.
struct StageTable : IStageTable {
    explicit StageTable(int rows) : rows(rows) {}
    int Rows() const override { return rows; }
    int rows;
};
struct Unrelated {};

TEST(GameContextTest, FirstRegistrationWinsAndRetrieveAnswersIt) {
    engine::LogCapture log;
    GameContextImpl context;
    auto first = std::make_shared<StageTable>(1);
    context.Register<IStageTable>(first);
    context.Register<IStageTable>(std::make_shared<StageTable>(2));
    // Compares pointers, so an equal copy of the first table would not pass.
    EXPECT_EQ(context.Retrieve<IStageTable>(), first);
    // Registered under the interface, so the class itself is not a key.
    EXPECT_THROW(context.Retrieve<StageTable>(), engine::KeyNotFoundException);

    context.Register("table", std::make_shared<StageTable>(3));
    context.Register("table", std::make_shared<StageTable>(4));
    EXPECT_EQ(context.Retrieve<StageTable>("table")->rows, 3);
    // One warning for the refused type registration and one for the refused key.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
}

// A second implementation of the interface, so the warning has to name two different classes.
struct OtherStageTable : IStageTable {
    int Rows() const override { return 0; }
};

// A refused registration is never silent: one warning names the slot, the class of the object it keeps
// and that of the one it refused.
TEST(GameContextTest, ASecondRegistrationIsRefusedWithAWarningNamingBoth) {
    struct Case {
        std::string name;
        // The first call fills the slot and the second is the one that must be refused.
        std::function<void(GameContextImpl&)> first, second;
        std::string warning;
    };
    // The warnings print full class names, so moving these types out of the unnamed namespace
    // changes the expected texts.
    const std::string ns = "(anonymous namespace)::";
    const std::vector<Case> cases = {
        {"by type", [](GameContextImpl& c) { c.Register<IStageTable>(std::make_shared<StageTable>(1)); },
         [](GameContextImpl& c) { c.Register<IStageTable>(std::make_shared<OtherStageTable>()); },
         "[GameContext] A second registration under type " + ns + "IStageTable is refused: it holds " + ns +
             "StageTable, refused " + ns + "OtherStageTable"},
        {"by key", [](GameContextImpl& c) { c.Register("table", std::make_shared<StageTable>(1)); },
         [](GameContextImpl& c) { c.Register("table", std::make_shared<Unrelated>()); },
         "[GameContext] A second registration under key 'table' is refused: it holds " + ns +
             "StageTable, refused " + ns + "Unrelated"},
        {"a null held", [](GameContextImpl& c) { c.Register<IStageTable>(std::shared_ptr<IStageTable>()); },
         [](GameContextImpl& c) { c.Register<IStageTable>(std::make_shared<StageTable>(1)); },
         "[GameContext] A second registration under type " + ns + "IStageTable is refused: it holds null (" +
             ns + "IStageTable), refused " + ns + "StageTable"},
    };
    for (const Case& c : cases) {
        GameContextImpl context;
        c.first(context);
        // Read before the second registration, to be compared with what the slot holds afterwards.
        const ContextObject kept = c.name == "by key"
                                       ? context.Retrieve("table")
                                       : context.Retrieve(std::type_index(typeid(IStageTable)));
        // Capturing starts after the first registration, so only messages from the refused one are
        // counted.
        engine::LogCapture log;
        c.second(context);
        // Comparing the whole list also fails on an extra warning, not just on a wrong text.
        EXPECT_EQ(log.Messages(engine::LogType::Warning), std::vector<std::string>{c.warning}) << c.name;
        const ContextObject now = c.name == "by key" ? context.Retrieve("table")
                                                     : context.Retrieve(std::type_index(typeid(IStageTable)));
        // In the null case both pointers are null: a registered null occupies its slot and is not
        // overwritten by a real object.
        EXPECT_EQ(now.get(), kept.get()) << c.name;
    }
}

// A host's stand-in registered ahead of the component that registers itself later keeps its place; the
// component's refused registration is expected then, so it is a debug line, not a warning. Another type's
// refusal still warns.
TEST(GameContextTest, ARegistrationAheadTurnsTheLaterRefusalIntoADebugLine) {
    GameContextImpl context;
    auto standIn = std::make_shared<StageTable>(1);
    // Only the type slot of IStageTable is registered ahead. The key used further down is an
    // ordinary slot, so its refusal still warns.
    context.RegisterAhead<IStageTable>(standIn);
    engine::LogCapture log;
    context.Register<IStageTable>(std::make_shared<OtherStageTable>());
    EXPECT_EQ(context.Retrieve<IStageTable>(), standIn);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
    // The refusal is still recorded, just at a lower level.
    EXPECT_EQ(log.Count(engine::LogType::Debug), 1u);
    context.Register("table", std::make_shared<StageTable>(1));
    context.Register("table", std::make_shared<StageTable>(2));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

TEST(GameContextTest, ReplaceSwapsTheHeldObjectWithoutAWord) {
    engine::LogCapture log;
    GameContextImpl context;
    auto first = std::make_shared<StageTable>(1);
    auto second = std::make_shared<StageTable>(2);
    context.Replace<IStageTable>(first);  // an empty slot is filled
    context.Replace<IStageTable>(second);
    EXPECT_EQ(context.Retrieve<IStageTable>(), second);

    context.Register("a", std::make_shared<StageTable>(1));
    context.Register("b", std::make_shared<StageTable>(2));
    // Replace works on keyed slots as well, and the warning count below shows that swapping an
    // object is not treated as a refused registration.
    context.Replace("a", std::make_shared<StageTable>(3));
    EXPECT_EQ(context.Retrieve<StageTable>("a")->rows, 3);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
}

TEST(GameContextTest, TryRetrieveAnswersNullForWhatIsMissing) {
    GameContextImpl context;
    EXPECT_EQ(context.TryRetrieve<IStageTable>(), nullptr);
    // A key is a slot of its own: the same type can be missing by key while it is registered by
    // type, and the other way round.
    EXPECT_EQ(context.TryRetrieve<IStageTable>("table"), nullptr);
    auto table = std::make_shared<StageTable>(1);
    context.Register<IStageTable>(table);
    context.Register("table", table);
    EXPECT_EQ(context.TryRetrieve<IStageTable>(), table);
    EXPECT_EQ(context.TryRetrieve<IStageTable>("table"), table);
    // TryRetrieve answers null both for an empty slot and for an object of another class, so a
    // caller cannot tell the two apart from the result.
    EXPECT_EQ(context.TryRetrieve<Unrelated>("table"), nullptr);  // there, but not a T
}

// An object that goes takes its own registration only: one put in its place stays.
TEST(GameContextTest, UnregisteringAnObjectLeavesAnotherHeldInItsPlace) {
    GameContextImpl context;
    StageTable scene(1), standIn(2);
    // The tables live on the stack, so they go in through Unowned; a plain shared_ptr would delete
    // them.
    context.Register<IStageTable>(GameContext::Unowned<IStageTable>(&scene));
    context.Replace<IStageTable>(GameContext::Unowned<IStageTable>(&standIn));
    // The slot holds standIn by now, so the address does not match and nothing is removed. Without
    // that comparison, a scene object going away would take its replacement with it.
    context.Unregister<IStageTable>(&scene);
    EXPECT_EQ(context.TryRetrieve<IStageTable>().get(), &standIn);
    context.Unregister<IStageTable>(&standIn);
    EXPECT_FALSE(context.Contains<IStageTable>());
    context.Unregister<IStageTable>(&standIn);  // absent: nothing happens
}

// A second base in front of the interface, so reaching the interface needs a pointer adjustment.
struct Named {
    virtual ~Named() = default;
    std::string name = "named";
};
struct NamedStageTable : Named, StageTable {
    NamedStageTable() : StageTable(7) {}
};

TEST(GameContextTest, AKeyedObjectIsAnsweredUnderEveryBaseOfItsClass) {
    GameContextImpl context;
    auto table = std::make_shared<NamedStageTable>();
    // Registered as the concrete class. The lookups below ask for bases that the registration did
    // not name.
    context.Register("model", table);
    std::shared_ptr<IStageTable> asInterface = context.Retrieve<IStageTable>("model");
    ASSERT_NE(asInterface, nullptr);
    EXPECT_EQ(asInterface->Rows(), 7);
    // The static_cast applies the offset of the second base, so this fails if the stored address
    // is handed out unadjusted.
    EXPECT_EQ(asInterface.get(), static_cast<IStageTable*>(table.get()));
    EXPECT_EQ(context.Retrieve<Named>("model")->name, "named");
    // Equal counts show that both pointers share one control block, so the answer keeps the whole
    // object alive.
    EXPECT_EQ(asInterface.use_count(), table.use_count()) << "the answer shares the registered object";
    EXPECT_EQ(context.Retrieve<Unrelated>("model"), nullptr);

    // A registered null of the class still counts as each of its bases, and answers null.
    context.Register("empty", std::shared_ptr<NamedStageTable>());
    EXPECT_TRUE(context.Retrieve("empty").Is<IStageTable>());
    EXPECT_EQ(context.Retrieve<IStageTable>("empty"), nullptr);
}

// Used by one test only, because the main registry is shared by the process and a common type
// could meet a registration from elsewhere.
struct OnlyInMain {};

TEST(GameContextTest, TheStaticLocatorForwardsToOneSharedRegistry) {
    EXPECT_EQ(&GameContext::Main(), &GameContext::Main());
    auto object = std::make_shared<OnlyInMain>();
    GameContext::Register(object);
    GameContext::Register("only-in-main", object);
    EXPECT_EQ(GameContext::Main().Retrieve<OnlyInMain>(), object);
    EXPECT_EQ(GameContext::Retrieve<OnlyInMain>("only-in-main"), object);
    // The main registry outlives the test, so both entries are taken out again. The lookups that
    // follow also show that Unregister is forwarded.
    GameContext::Unregister<OnlyInMain>();
    GameContext::Unregister("only-in-main");
    EXPECT_THROW(GameContext::Retrieve<OnlyInMain>(), engine::KeyNotFoundException);
    EXPECT_THROW(GameContext::Retrieve("only-in-main"), engine::KeyNotFoundException);
}

struct NeverRegistered {};

// Retrieve keeps two failures apart: an object of another class gives null, while an empty slot
// throws. Code that treats null as missing does not cover the second.
TEST(GameContextTest, AnObjectOfAnotherTypeIsNullAndAMissingOneAnError) {
    GameContextImpl context;
    context.Register("other-type", std::make_shared<Unrelated>());
    EXPECT_EQ(context.Retrieve<StageTable>("other-type"), nullptr);
    EXPECT_TRUE(context.Retrieve("other-type").Is<Unrelated>());
    EXPECT_THROW(context.Retrieve<NeverRegistered>(), engine::KeyNotFoundException);
    EXPECT_THROW(context.Retrieve("never-registered"), engine::KeyNotFoundException);
    EXPECT_THROW(context.Retrieve(std::type_index(typeid(NeverRegistered))), engine::KeyNotFoundException);
}

// The number tells the first registration from the second.
struct Reregistered {
    int v = 0;
};

TEST(GameContextTest, UnregisterOpensTheSlotAgain) {
    GameContextImpl context;
    context.Unregister<Reregistered>();  // absent: nothing happens
    context.Unregister("absent-key");
    context.Register(std::make_shared<Reregistered>(Reregistered{1}));
    context.Unregister<Reregistered>();
    context.Register(std::make_shared<Reregistered>(Reregistered{2}));
    // A slot still taken would have refused the second object and answered 1.
    EXPECT_EQ(context.Retrieve<Reregistered>()->v, 2);

    context.Register("reregistered", std::make_shared<Reregistered>(Reregistered{1}));
    context.Unregister("reregistered");
    context.Register("reregistered", std::make_shared<Reregistered>(Reregistered{2}));
    EXPECT_EQ(context.Retrieve<Reregistered>("reregistered")->v, 2);
}

// --- injection ---

struct ServiceA {
    int id = 0;
};
struct ServiceB {
    int id = 0;
};
struct ModelC {
    int id = 0;
};

// Has one property for each way of receiving a value: a setter taking it by value, a setter taking
// a const reference, and a plain data member.
class Screen {
public:
    std::shared_ptr<ServiceA> a;
    std::shared_ptr<ModelC> model;
    std::shared_ptr<ServiceB> b;
    void SetA(std::shared_ptr<ServiceA> v) { a = std::move(v); }
    void SetModel(const std::shared_ptr<ModelC>& v) { model = v; }

    // Properties are filled in the order declared here, and the test depends on B coming last. A
    // third argument names a key; without it the lookup goes by type.
    static void DeclareInjection(InjectionTable<Screen>& t) {
        t.Inject<ServiceA>("A", &Screen::SetA);
        t.Inject<ModelC>("Model", &Screen::SetModel, "inject-model");
        t.Inject<ServiceB>("B", &Screen::b);
    }
};

TEST(GameContextTest, ResolveFillsByTypeAndByKeyInOrderAndStopsAtAMiss) {
    GameContextImpl context;
    auto a = std::make_shared<ServiceA>(ServiceA{1});
    context.Register(a);
    auto model = std::make_shared<ModelC>(ModelC{2});
    context.Register("inject-model", model);

    // ServiceB is not registered yet: the properties before it are filled, it is not.
    Screen s;
    // The miss is the third property. The first two keep their values, so a failed Resolve leaves
    // the object partly filled.
    EXPECT_THROW(context.Resolve(&s), engine::KeyNotFoundException);
    EXPECT_EQ(s.a, a);
    EXPECT_EQ(s.model, model);
    EXPECT_EQ(s.b, nullptr);

    context.Register<ServiceB>(nullptr);  // a registered null is assigned like any value
    // Set to a real object first, so the null in the check below must have come from Resolve.
    s.b = std::make_shared<ServiceB>();
    context.Resolve(&s);
    EXPECT_EQ(s.b, nullptr);
}

struct Wrong {};
class WrongKeyed {
public:
    std::shared_ptr<ModelC> model;
    static void DeclareInjection(InjectionTable<WrongKeyed>& t) {
        t.Inject<ModelC>("Model", &WrongKeyed::model, "wrong-keyed");
    }
};

// Asks for the same key as WrongKeyed, but through an interface, so that a mismatch is also tested
// where the property's type is abstract.
class InterfaceKeyed {
public:
    std::shared_ptr<IStageTable> table;
    static void DeclareInjection(InjectionTable<InterfaceKeyed>& t) {
        t.Inject<IStageTable>("Table", &InterfaceKeyed::table, "wrong-keyed");
    }
};

TEST(GameContextTest, AKeyedObjectOfTheWrongTypeIsAnInvalidCast) {
    GameContextImpl context;
    context.Register("wrong-keyed", std::make_shared<Wrong>());
    WrongKeyed w;
    // Resolve is stricter than Retrieve here: an object of the wrong class throws instead of
    // arriving as null.
    EXPECT_THROW(context.Resolve(&w), InvalidCastException);
    InterfaceKeyed i;
    EXPECT_THROW(context.Resolve(&i), InvalidCastException);

    // A class that implements the property's interface is assigned.
    GameContextImpl other;
    auto table = std::make_shared<StageTable>(5);
    other.Register("wrong-keyed", table);
    // The target is the one whose injection failed above, now resolved from a registry where the
    // key holds a StageTable.
    other.Resolve(&i);
    EXPECT_EQ(i.table, table);
}

struct Dep1 {};
struct Dep2 {};
struct DepBase {};

// Declares two properties. The derived class redeclares one by name and inherits the other.
class BaseView {
public:
    virtual ~BaseView() = default;
    std::shared_ptr<Dep1> shared;  // redeclared below
    std::shared_ptr<DepBase> fromBase;
    static void DeclareInjection(InjectionTable<BaseView>& t) {
        t.Inject<Dep1>("Shared", &BaseView::shared);
        t.Inject<DepBase>("FromBase", &BaseView::fromBase);
    }
};

// Uses the property name Shared again with another type, member and key. Redeclaration goes by the
// declared name, not by the C++ member, so the base's shared is still there but gets no value.
class DerivedView : public BaseView {
public:
    std::shared_ptr<Dep2> shared2;
    std::shared_ptr<Dep1> own;
    static void DeclareInjection(InjectionTable<DerivedView>& t) {
        t.Base<BaseView>();  // the bases' entries follow the own ones wherever this stands
        t.Inject<Dep2>("Shared", &DerivedView::shared2, "derived-shared");
        t.Inject<Dep1>("Own", &DerivedView::own);
    }
};

TEST(GameContextTest, OwnDeclarationsComeFirstAndARedeclarationWins) {
    GameContextImpl context;
    auto plan = ReflectionMapper::Build<DerivedView>();
    const auto& setters = plan->Setters();
    // Three entries and not four, because the base's Shared is dropped in favour of the derived
    // one.
    ASSERT_EQ(setters.size(), 3u);
    EXPECT_EQ(setters[0].propertyInfo.Name, "Shared");
    EXPECT_EQ(setters[0].type, std::type_index(typeid(Dep2)));
    EXPECT_EQ(setters[0].name, "derived-shared");
    EXPECT_EQ(setters[1].propertyInfo.Name, "Own");
    EXPECT_EQ(setters[2].propertyInfo.Name, "FromBase");

    auto d1 = std::make_shared<Dep1>();
    auto d2 = std::make_shared<Dep2>();
    auto db = std::make_shared<DepBase>();
    context.Register(d1);
    context.Register("derived-shared", d2);
    context.Register(db);
    DerivedView v;
    context.Resolve(&v);
    EXPECT_EQ(v.shared2, d2);
    // A Dep1 is registered and would fit this member, so null shows that its declaration was
    // skipped and not that a lookup failed.
    EXPECT_EQ(v.shared, nullptr);  // the base's declaration of the name is hidden
    EXPECT_EQ(v.own, d1);
    EXPECT_EQ(v.fromBase, db);
}

struct Hidden {};
// The member pointer can be formed here because the static function belongs to the class. A
// pointer carries no access level, so the declaration has to state it.
class NonPublicSetter {
public:
    static void DeclareInjection(InjectionTable<NonPublicSetter>& t) {
        t.Inject<Hidden>("Secret", &NonPublicSetter::secret, MemberAccess::Private);
    }

private:
    std::shared_ptr<Hidden> secret;
};

class PrivateInBase : public NonPublicSetter {
public:
    static void DeclareInjection(InjectionTable<PrivateInBase>& t) { t.Base<NonPublicSetter>(); }
};

// The member is public in C++; only the Protected mark in its declaration makes the mapper treat
// it as protected.
class ProtectedBase {
public:
    std::shared_ptr<Hidden> guarded;
    static void DeclareInjection(InjectionTable<ProtectedBase>& t) {
        t.Inject<Hidden>("Guarded", &ProtectedBase::guarded, MemberAccess::Protected);
    }
};
class ProtectedInBase : public ProtectedBase {
public:
    static void DeclareInjection(InjectionTable<ProtectedInBase>& t) { t.Base<ProtectedBase>(); }
};

TEST(GameContextTest, NonPublicInjectablesFailEveryTimeAndAreNotCached) {
    GameContextImpl context;
    NonPublicSetter target;
    // The second round shows that a failed plan is not stored: a cached one could let the second
    // Resolve through without an error.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            context.Resolve(&target);
            // Reached only if Resolve returns normally, which would otherwise let the test pass
            // without checking anything.
            FAIL() << "expected ReflectionException";
        } catch (const ReflectionException& ex) {
            EXPECT_EQ(ex.type, ReflectionExceptionType::CANNOT_INJECT_INTO_NONPUBLIC_SETTER);
            EXPECT_STREQ(
                ex.what(),
                "The class NonPublicSetter has a non-public Injection setter Secret. Make the setter public "
                "to allow injection.");
        }
    }
    // A base's private member is not visible to the derived class; a protected one is.
    PrivateInBase p;
    // The registry is empty, so this also shows that the private property was left out and not
    // looked up.
    EXPECT_NO_THROW(context.Resolve(&p));
    ProtectedInBase q;
    EXPECT_THROW(context.Resolve(&q), ReflectionException);
}

// Make is the only way to get an instance from outside, and the test needs one to pass to Resolve.
class NoPublicConstructor {
public:
    static NoPublicConstructor Make() { return NoPublicConstructor(); }

private:
    NoPublicConstructor() = default;
};

struct IAbstractService {
    virtual ~IAbstractService() = default;
    virtual void Run() = 0;
};

TEST(GameContextTest, ClassesWithoutAPublicConstructorCannotBeReflected) {
    GameContextImpl context;
    NoPublicConstructor target = NoPublicConstructor::Make();
    try {
        context.Resolve(&target);
        FAIL() << "expected ReflectionException";
    } catch (const ReflectionException& ex) {
        EXPECT_EQ(ex.type, ReflectionExceptionType::CANNOT_REFLECT_INTERFACE);
        const std::string message = ex.what();
        // rfind with position 0 is a prefix test. How the class name is qualified is left open,
        // since only its end is searched for below.
        EXPECT_EQ(message.rfind("The reflector requires concrete classes.\nType ", 0), 0u) << message;
        EXPECT_NE(message.find("NoPublicConstructor has no constructor. Is it an interface?"),
                  std::string::npos);
    }
    // An abstract class has no instance to resolve, so the plan is built directly from the type.
    EXPECT_THROW(ReflectionMapper::Build<IAbstractService>(), ReflectionException);
}

// The marked constructor has the most parameters, so choosing it shows that the mark outranks the
// count.
class Constructed {
public:
    Constructed(int, std::string) {}
    Constructed(int) {}
    Constructed(double, double, double) {}
    static void DeclareInjection(InjectionTable<Constructed>& t) {
        t.Constructor<int, std::string>({"count", "label"});
        t.Constructor<int>();
        // The final true marks this constructor as preferred. The list of parameter names is left
        // empty on purpose, for the check on names.
        t.Constructor<double, double, double>({}, true);
    }
};
// Two constructors tie at one parameter. The test expects the int one, which is declared before
// the double one, so the order of these lines matters.
class FewestParameters {
public:
    FewestParameters(int, int) {}
    FewestParameters(int) {}
    FewestParameters(double) {}
    static void DeclareInjection(InjectionTable<FewestParameters>& t) {
        t.Constructor<int, int>();
        t.Constructor<int>({"only"});
        t.Constructor<double>();
    }
};

TEST(GameContextTest, ThePreferredConstructorIsMarkedOrHasTheFewestParameters) {
    auto marked = std::dynamic_pointer_cast<ReflectedClass>(ReflectionMapper::Build<Constructed>());
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->ConstructorParameters().size(), 3u);
    // Parameters without declared names get empty strings, so the names stay as many as the types
    // and can be read by the same index.
    EXPECT_EQ(marked->ConstructorParameterNames(), (std::vector<std::string>{"", "", ""}));

    auto fewest = std::dynamic_pointer_cast<ReflectedClass>(ReflectionMapper::Build<FewestParameters>());
    ASSERT_NE(fewest, nullptr);
    EXPECT_EQ(fewest->ConstructorParameters(), (std::vector<std::type_index>{typeid(int)}));
    EXPECT_EQ(fewest->ConstructorParameterNames(), (std::vector<std::string>{"only"}));
}

struct CountedDep {};
class Counted {
public:
    std::shared_ptr<CountedDep> dep;
    static void DeclareInjection(InjectionTable<Counted>& t) { t.Inject<CountedDep>("Dep", &Counted::dep); }
};

TEST(GameContextTest, APlanIsBuiltOncePerClass) {
    GameContextImpl context;
    context.Register(std::make_shared<CountedDep>());
    Counted first, second;
    context.Resolve(&first);
    context.Resolve(&second);
    EXPECT_NE(second.dep, nullptr);
    // The two objects share a class, so a count of 1 means that the second Resolve reused the
    // stored plan. The registry is local to the test, which keeps builds made by other tests out
    // of the count.
    EXPECT_EQ(static_cast<ReflectionMapper&>(context.ReflectionMapperInstance()).BuildCount(), 1);
}

}  // namespace
