/*
 * Settles when two Delegates are equal and what calling one does. Equality depends on how a
 * delegate was made: by object and method, by function, by owner and lambda expression, or, for
 * any other callable, only between copies of one delegate. The rest covers shared state, empty
 * delegates and the passing of arguments and results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"

namespace engine {
namespace {

struct Counter {
    int32_t hits = 0;
    void Add(int32_t n) { hits += n; }
    void Twice(int32_t n) { hits += 2 * n; }
    int32_t Peek(int32_t n) const { return hits + n; }
};

// Adds nothing; it only gives a pointer of another type to the same Counter methods.
struct Derived : Counter {};

int32_t g_freeCalls = 0;
void FreeA(int32_t n) { g_freeCalls += n; }
// Subtracts where FreeA adds, so the two are different functions with different effects.
void FreeB(int32_t n) { g_freeCalls -= n; }

using IntHandler = Delegate<void(int32_t)>;

TEST(Delegate, BoundMethodsCompareByObjectAndMethod) {
    Counter a;
    Counter b;
    const IntHandler aAdd = IntHandler::Bind<&Counter::Add>(&a);
    EXPECT_EQ(aAdd, IntHandler::Bind<&Counter::Add>(&a));
    EXPECT_NE(aAdd, IntHandler::Bind<&Counter::Add>(&b));    // same method, another object
    EXPECT_NE(aAdd, IntHandler::Bind<&Counter::Twice>(&a));  // same object, another method
    EXPECT_EQ(aAdd.Target(), &a);

    aAdd(3);
    IntHandler::Bind<&Counter::Twice> (&a)(1);
    // 3 from Add and 2 * 1 from Twice.
    EXPECT_EQ(a.hits, 5);
    EXPECT_EQ(b.hits, 0);

    // Binding through a derived pointer names the same method of the same object.
    Derived d;
    EXPECT_EQ(IntHandler::Bind<&Counter::Add>(&d),
              IntHandler::Bind<&Counter::Add>(static_cast<Counter*>(&d)));
}

TEST(Delegate, ConstMethodsBindToConstObjects) {
    const Counter c{10};
    const auto peek = Delegate<int32_t(int32_t)>::Bind<&Counter::Peek>(&c);
    EXPECT_EQ(peek(5), 15);
    EXPECT_EQ(peek, Delegate<int32_t(int32_t)>::Bind<&Counter::Peek>(&c));
}

TEST(Delegate, NullObjectIsRejected) {
    Counter* none = nullptr;
    EXPECT_THROW(IntHandler::Bind<&Counter::Add>(none), std::invalid_argument);
}

TEST(Delegate, FreeFunctionsCompareByFunction) {
    const IntHandler a = &FreeA;
    EXPECT_EQ(a, IntHandler(FreeA));
    EXPECT_NE(a, IntHandler(&FreeB));
    EXPECT_EQ(a.Target(), nullptr);
    // The counter is global, so it is set to zero before the call that is measured.
    g_freeCalls = 0;
    a(4);
    EXPECT_EQ(g_freeCalls, 4);
}

TEST(Delegate, OwnedLambdasCompareByOwnerAndExpression) {
    Counter owner;
    Counter other;
    int32_t calls = 0;
    auto make = [&](const void* who) {
        return IntHandler::FromLambda(who, [&calls](int32_t n) { calls += n; });
    };
    // Each call of make builds a new closure from the same expression: equal for the same owner.
    EXPECT_EQ(make(&owner), make(&owner));
    EXPECT_NE(make(&owner), make(&other));
    EXPECT_EQ(make(&owner).Target(), &owner);
    // Owner, capture and signature match those in make, but every lambda expression has a type of
    // its own, so the two differ.
    const IntHandler different = IntHandler::FromLambda(&owner, [&calls](int32_t n) { calls -= n; });
    EXPECT_NE(make(&owner), different);
    make (&owner)(2);
    EXPECT_EQ(calls, 2);
}

TEST(Delegate, PlainCallablesEqualOnlyTheirCopies) {
    int32_t calls = 0;
    auto lambda = [&calls](int32_t n) { calls += n; };
    const IntHandler first = lambda;
    // Made from the same lambda object as first, yet unequal: without an owner, each construction
    // is an identity of its own.
    const IntHandler second = lambda;
    const IntHandler copy = first;  // NOLINT: copying is the point
    EXPECT_EQ(first, copy);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.Target(), nullptr);

    const IntHandler fn = std::function<void(int32_t)>([&calls](int32_t n) { calls *= n; });
    EXPECT_NE(fn, first);
    first(3);
    fn(2);
    // (0 + 3) * 2 = 6; in the other order it would be 0 * 2 + 3 = 3, so this also shows which
    // callable ran when.
    EXPECT_EQ(calls, 6);
}

TEST(Delegate, CopiesShareOneMutableState) {
    int32_t seen = 0;
    // The counter n lives inside the lambda. With a state per copy, the second call would give 1
    // again.
    const Delegate<void()> tick = [n = 0, &seen]() mutable { seen = ++n; };
    const Delegate<void()> copy = tick;
    tick();
    copy();
    EXPECT_EQ(seen, 2);
}

TEST(Delegate, EmptyDelegates) {
    const IntHandler empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty, IntHandler(nullptr));
    EXPECT_THROW(empty(1), std::bad_function_call);
    // An empty std::function has to be recognised while wrapping; otherwise the delegate would
    // look set and fail only when called.
    const IntHandler fromEmptyFunction = std::function<void(int32_t)>();
    EXPECT_FALSE(fromEmptyFunction);
    // The cast gives a null of function pointer type, a different case from a plain nullptr.
    const IntHandler nullFunction = static_cast<void (*)(int32_t)>(nullptr);
    EXPECT_FALSE(nullFunction);
    EXPECT_NE(empty, IntHandler(&FreeA));
}

TEST(Delegate, ArgumentsAndResultsPassThrough) {
    Delegate<std::string(const std::string&, int32_t)> join = [](const std::string& s, int32_t n) {
        return s + std::to_string(n);
    };
    EXPECT_EQ(join("lv", 3), "lv3");
    // Move-only arguments are forwarded, not copied.
    Delegate<int32_t(std::unique_ptr<int32_t>)> take = [](std::unique_ptr<int32_t> p) { return *p; };
    // A unique_ptr cannot be copied, so a copy anywhere on the way would not even compile.
    EXPECT_EQ(take(std::make_unique<int32_t>(9)), 9);
    // A void delegate may wrap a callable that returns something.
    int32_t n = 0;
    Delegate<void()> discard = [&n]() { return ++n; };
    discard();
    // The callable ran once, and only its result was dropped.
    EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace engine
