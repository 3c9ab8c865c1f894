// The foundation's class-wide state (the message tables, the language event, the timing log, the audit
// address, the cached texture preloader) belongs to one run: what one engine set is gone in the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "foundation/ControllerMessageCenter.h"
#include "foundation/EventCenter.h"
#include "foundation/GamePreset.h"
#include "foundation/GameUtil.h"
#include "foundation/MessageCenter.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/TextureLoader.h"

namespace {

// `set` leaves state in the first engine, under the run-scope entry `name`; `send` (when given) reaches
// whatever listens; `clean` reads the state in the second engine.
struct RunStateCase {
    // Must equal the text that RunScope reports, because Holding compares whole names.
    const char* name;
    // Receives the counter that its listeners raise. Cases without listeners ignore it.
    std::function<void(int&)> set;
    // Null where the state is a plain value; the test then skips both the sending and the count of
    // calls.
    std::function<void()> send;
    // Null where the counter already tells whether a listener survived.
    std::function<bool()> clean;
};

// One id serves all the message tables, since each case sends only through the table it registered
// with.
constexpr int32_t kMessage = 9101;

bool Holding(const std::string& name) {
    const std::vector<std::string> names = engine::RunScope::Holding();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The listeners capture the counter by reference, so the caller's variable must outlive each place
// where they are stored. Every case fills in either send or clean, which gives the test something
// to check in the second engine.
std::vector<RunStateCase> Cases() {
    return {
        {"MessageDispatcher",
         [](int& reached) {
             MessageDispatcher::AddListener1(
                 kMessage, MessageDispatcher::DelBroadcastDelivery1([&reached](TransArg) { ++reached; }));
             // This case listens by message id and by channel name, and both routes raise the same
             // counter. A listener left over on either one would show up in the second run.
             MessageDispatcher::AddListenerWithChannel(
                 "run-state", MessageDispatcher::DelMessageDelivery(
                                  [&reached](const MessageDispatcher::KeyValuesUpdate&) { ++reached; }));
         },
         [] {
             MessageDispatcher::Broadcast(kMessage, TransArg());
             MessageDispatcher::SendWithChannel("run-state", kMessage, {});
         },
         nullptr},
        {"MessageCenter",
         [](int& reached) {
             MessageCenter::AddMsgListener(kMessage, MessageCenter::DelMessageDelivery(
                                                         [&reached](const KeyValuesUpdate&) { ++reached; }));
             // Direct messages and broadcasts have separate listeners here, so both are registered
             // and send uses both.
             MessageCenter::AddBroadcastListener(
                 kMessage, MessageCenter::DelBroadcastDelivery(
                               [&reached](const std::vector<std::any>&) { ++reached; }));
         },
         [] {
             MessageCenter::SendMessage(kMessage, 1, {});
             MessageCenter::Broadcast(kMessage, 1);
         },
         nullptr},
        {"ControllerMessageCenter",
         [](int& reached) {
             ControllerMessageCenter::AddMsgListener(
                 kMessage,
                 ControllerMessageCenter::DelMessageDelivery([&reached](const KeyValues&) { ++reached; }));
         },
         [] { ControllerMessageCenter::SendMessage(kMessage, KeyValues(1, {})); }, nullptr},
        {"EventCenter::OnChangeLanguage",
         [](int& reached) {
             Common::EventCenter::OnChangeLanguage.AddListener(
                 engine::Delegate<void()>([&reached] { ++reached; }));
         },
         [] { Common::EventCenter::OnChangeLanguage.Invoke(); }, nullptr},
        {"GameUtil::logTimeString", [](int&) { Veltrane::GameUtil::LogTime("load", 1); }, nullptr,
         [] { return Veltrane::GameUtil::logTimeString.empty() && Veltrane::GameUtil::timeTable.empty(); }},
        {"GamePreset::auditServerUrl",
         [](int&) { GamePreset::SetAuditServerUrl("https://audit.example/arcLaneFB/option.do"); }, nullptr,
         [] { return GamePreset::auditServerUrl().empty(); }},
        {"TexturePreloader::_instance",
         [](int&) {
             engine::GameObject::Create("preloader")->AddComponent<Kestrum::Common::TexturePreloader>();
             // The result is dropped: the call is made for the instance it caches, which is the
             // state this case is about.
             Kestrum::Common::TexturePreloader::Instance();
         },
         nullptr, [] { return Kestrum::Common::TexturePreloader::Instance() == nullptr; }},
    };
}

TEST(FoundationRunStateTest, WhatOneEngineSetIsCleanInTheNext) {
    engine::LogCapture log(true);
    for (const RunStateCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Declared outside the first engine's block, because a listener that wrongly survived
        // would still write to it during the second run.
        int reached = 0;
        {
            // The block ends this engine's life before the second is made. Two engines alive
            // together would not show what is cleared between runs.
            engine::Engine first;
            c.set(reached);
            // Guards against an empty test: a case whose set left nothing behind would pass every
            // later check.
            EXPECT_TRUE(Holding(c.name)) << "the case leaves nothing to clear";
            if (c.send) {
                c.send();
                EXPECT_GT(reached, 0) << "the listener was never reached";
            }
        }
        // Checked before the second engine exists, so the clearing is due to the end of the first.
        // The message calls front() only when the check fails, which is when the list has an
        // entry.
        EXPECT_TRUE(engine::RunScope::Holding().empty()) << engine::RunScope::Holding().front();
        engine::Engine second;
        // The first run has already raised the counter, so the second is compared with this value
        // and not with zero.
        const int before = reached;
        if (c.send) c.send();
        EXPECT_EQ(reached, before) << "a listener of the first run was reached in the second";
        if (c.clean) {
            EXPECT_TRUE(c.clean());
        }
    }
}

TEST(FoundationRunStateTest, ARunWithoutListenersHoldsNoMessageTable) {
    // A listener taken off again leaves its key behind, which is no state to clear.
    const MessageDispatcher::DelBroadcastDelivery0 handler([] {});
    MessageDispatcher::AddListener0(kMessage, handler);
    // The same query must answer true while the handler is registered, or the false after its
    // removal would prove nothing.
    EXPECT_TRUE(Holding("MessageDispatcher"));
    // No engine is made in this test, so no end of a run would take the handler off.
    MessageDispatcher::RemoveListener0(kMessage, handler);
    EXPECT_FALSE(Holding("MessageDispatcher"));
}

}  // namespace
