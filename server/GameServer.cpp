#include "server/GameServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/Debug.h"
#include "foundation/Settings.h"
#include "net/AesCrypt.h"
#include "net/Base64.h"
#include "net/ServiceRequest.h"
#include "net/ZipCompresser.h"
#include "server/BattleOperation.h"
#include "server/EquipOperation.h"
#include "server/FighterOperation.h"
#include "server/GemOperation.h"
#include "server/LoginOperation.h"
#include "server/PlayerParts.h"
#include "server/ProductOperation.h"
#include "server/ProxyOperation.h"
#include "server/RankListOperation.h"
#include "server/RealNameOperation.h"
#include "server/TalentOperation.h"

namespace testsupport {

namespace bj = boost::json;

ServerAnswer ServerAnswer::Fail(int32_t code, bj::object extra) {
    ServerAnswer a;
    a.kind = Kind::Fail;
    a.code = code;
    a.extra = std::move(extra);
    return a;
}

ServerAnswer ServerAnswer::ErrorText(std::string text) {
    ServerAnswer a;
    a.kind = Kind::ErrorText;
    a.text = std::move(text);
    return a;
}

// The status travels in the code field, which a Fail answer uses for its failure code; the kind
// decides how it is read.
ServerAnswer ServerAnswer::HttpStatus(int32_t status) {
    ServerAnswer a;
    a.kind = Kind::HttpStatus;
    a.code = status;
    return a;
}

ServerAnswer ServerAnswer::Drop() {
    ServerAnswer a;
    a.kind = Kind::DropConnection;
    return a;
}

// The text is sent exactly as given, neither wrapped as a reply nor encoded, which is how the
// MalformedBody texts can reach a client.
ServerAnswer ServerAnswer::Body(std::string body) {
    ServerAnswer a;
    a.kind = Kind::Body;
    a.text = std::move(body);
    return a;
}

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A missing member and one that is no string both give an empty text, so callers need no test of
// their own.
std::string Str(const bj::object& o, std::string_view key) {
    if (const bj::value* v = o.if_contains(key); v != nullptr && v->is_string())
        return std::string(v->get_string());
    return {};
}

// The extra members are written last, so one named "STATE" or "code" replaces the value set here.
bj::object FailResult(int32_t code, const bj::object& extra) {
    bj::object result;
    result["STATE"] = "fail";
    result["code"] = code;
    for (const auto& member : extra) result[member.key()] = member.value();
    return result;
}

std::string Reply(const std::string& opType, bj::value result, bool ok) {
    bj::object reply;
    reply["result"] = std::move(result);
    reply["response"] = opType;
    reply["desc"] = ok ? "success" : "fail";
    return bj::serialize(reply);
}

// A rejected request: the client reads the text as the reason.
std::string ErrorReply(const std::string& opType, std::string text) {
    bj::object result;
    result["Error"] = std::move(text);
    return Reply(opType, std::move(result), false);
}

// From the server's threads too: the console is safe to call from any thread.
void Log(const std::string& line) { engine::Debug::LogError("refserver: " + line); }

// A timestamp set in the info fixes the server's clock; otherwise it is the current time in
// seconds.
int32_t Now(const ServerInfo& info) {
    return info.timestamp ? *info.timestamp : static_cast<int32_t>(std::time(nullptr));
}

}  // namespace

// The key and iv are set by the constructor and then only read, so they need no lock. The members
// from the mutex down are shared between the server's threads and the tests.
struct GameServer::Impl {
    std::vector<uint8_t> key;
    std::vector<uint8_t> iv;
    httplib::Server http;
    std::thread thread;
    int port = -1;

    mutable std::mutex mutex;
    std::condition_variable released;
    // A count, not a flag, so that one Release frees the requests waiting at that moment without
    // freeing those that start to wait later.
    uint64_t releaseCount = 0;
    bool stopping = false;
    ServerState state;
    std::map<std::string, std::pair<Handler, Access>> handlers;
    // Called with the mutex held after a handler or an Update; a false return means the state
    // could not be kept.
    StateKeeper keeper;
    std::deque<ServerAnswer> scripted;
    // Scripts for one operation, which are used before the general queue.
    std::map<std::string, std::deque<ServerAnswer>> scriptedByOp;
    std::vector<ReceivedRequest> received;
    std::vector<ReceivedRequest> exceptionReports;
    // Requests between being recorded and being left, those held in Wait included; maxActive is
    // the highest value this reached.
    int32_t active = 0;
    int32_t maxActive = 0;

    void Serve(const httplib::Request& req, httplib::Response& res);
    void ServeExceptionReport(const httplib::Request& req, httplib::Response& res);
    // The normal answer: the handler's result, or the failure it stands for.
    std::string Run(const std::string& opType, const bj::object& body);
    void Wait(const ServerAnswer& answer);
};

// Holds first, then delays, so an answer with both starts its delay after the release. The mutex
// is given up while waiting, and other requests go on.
void GameServer::Impl::Wait(const ServerAnswer& answer) {
    std::unique_lock lock(mutex);
    if (answer.hold) {
        // Read under the lock, so no Release slips in between. If the count is 4 here, the request
        // goes on when it reaches 5; a Release made earlier does not help it.
        const uint64_t seen = releaseCount;
        released.wait(lock, [&] { return stopping || releaseCount > seen; });
    }
    if (answer.delayMs > 0) {
        // The predicate watches only for a stop, so a Release during the delay wakes the thread
        // but does not shorten the wait.
        released.wait_for(lock, std::chrono::milliseconds(answer.delayMs), [&] { return stopping; });
    }
}

// The lock is held from the lookup to the keeper's answer, so operations run one at a time and no
// other thread sees a half-made change.
std::string GameServer::Impl::Run(const std::string& opType, const bj::object& body) {
    std::lock_guard lock(mutex);
    auto found = handlers.find(opType);
    if (found == handlers.end()) return ErrorReply(opType, "unknown operation: " + opType);
    const auto& [handler, access] = found->second;
    const std::string playerID = Str(body, "playerID");
    ServerPlayer* player = nullptr;
    if (auto p = state.players.find(playerID); p != state.players.end()) player = &p->second;
    // The cheat warning comes before the access check and so also stops open operations such as
    // "sysconfig"; just GET_TIME still gets through.
    if (player != nullptr && player->cheatWarningInfo && opType != "GET_TIME") {
        bj::object extra;
        extra["cheatWarningInfo"] = *player->cheatWarningInfo;
        return Reply(opType, FailResult(102, extra), false);
    }
    // An unknown player (-2) is told apart from a wrong token (103). Past this block a handler
    // with Player access can rely on a player, while one with Open access may be given null.
    if (access == Access::Player) {
        if (player == nullptr) return Reply(opType, FailResult(-2, {}), false);
        if (Str(body, "token") != player->token) return Reply(opType, FailResult(103, {}), false);
    }
    // What a request that cannot finish must not leave behind: half a change, or one that was not kept.
    ServerState before = state;
    std::string reply;
    std::string problem;
    try {
        OpContext ctx{opType, body, state, player};
        reply = Reply(opType, handler(ctx), true);
    } catch (const OpFailure& failure) {
        // A refusal is a regular answer: the state is not put back, so a handler has to throw it
        // before changing anything.
        reply = Reply(opType, FailResult(failure.code, failure.extra), false);
    } catch (const std::exception& e) {
        problem = e.what();
    } catch (...) {
        problem = "an unknown exception";
    }
    // Any other exception may have struck in the middle of a change, so the whole copy is put
    // back. The details go to the log and the client gets a general text.
    if (!problem.empty()) {
        state = std::move(before);
        Log(opType + " failed and changed nothing: " + problem);
        return ErrorReply(opType, "the server could not run " + opType);
    }
    std::string error;
    // The reply is already built but is not sent unless the state was kept, so a client never sees
    // a success that was lost. The keeper is also asked after a refusal.
    if (keeper && !keeper(state, error)) {
        state = std::move(before);
        Log(opType + " was undone, its change could not be kept: " + error);
        return ErrorReply(opType, "the server could not keep the change of " + opType);
    }
    return reply;
}

namespace {
// What any request brought, before its body is read.
ReceivedRequest Received(const httplib::Request& req) {
    // An absent header is recorded as an empty text.
    ReceivedRequest seen;
    seen.method = req.method;
    seen.path = req.path;
    seen.contentType = req.get_header_value("Content-Type");
    seen.encry = req.get_header_value("encry");
    seen.rawBody = req.body;
    return seen;
}
}  // namespace

// Takes one request from raw body to answer. A problem with the body is remembered, not answered
// at once, so that bad requests are recorded and counted too.
void GameServer::Impl::Serve(const httplib::Request& req, httplib::Response& res) {
    ReceivedRequest seen = Received(req);
    // Only the exact value "true" counts as encrypted; it also decides whether the reply is
    // encoded.
    const bool encrypted = seen.encry == "true";
    std::string problem;
    try {
        seen.body = encrypted ? AesCrypt::DecryptStringFromBase64(req.body, key, iv) : req.body;
    } catch (const std::exception& e) {
        problem = std::string("cannot decrypt the body: ") + e.what();
    }
    bj::object body;
    if (problem.empty()) {
        boost::system::error_code ec;
        // With an error code passed in, a syntax error is reported through it and no exception is
        // thrown.
        bj::value parsed = bj::parse(seen.body, ec);
        if (ec || !parsed.is_object()) {
            problem = "the body is no JSON object";
        } else {
            body = std::move(parsed.as_object());
            seen.opType = Str(body, "opType");
        }
    }
    ServerAnswer answer;
    {
        std::lock_guard lock(mutex);
        // Recorded before any wait, so a test can see a held request arrive. If the body could not
        // be read, its opType is empty.
        received.push_back(seen);
        maxActive = std::max(maxActive, ++active);
        // A scripted answer serves one request and is then gone. The general queue is used only if
        // this operation has no script left.
        if (auto byOp = scriptedByOp.find(seen.opType); byOp != scriptedByOp.end() && !byOp->second.empty()) {
            answer = std::move(byOp->second.front());
            byOp->second.pop_front();
        } else if (!scripted.empty()) {
            answer = std::move(scripted.front());
            scripted.pop_front();
        }
    }
    // Lowers the active count on every way out, returns and exceptions alike. It locks the mutex
    // itself, so it must not end while this function holds that lock; hence the closed block
    // above.
    struct Leave {
        Impl* impl;
        ~Leave() {
            std::lock_guard lock(impl->mutex);
            --impl->active;
        }
    } leave{this};

    Wait(answer);
    // An unreadable body gets 400 whatever the answer's kind, after using up its script and its
    // wait.
    if (!problem.empty()) {
        res.status = 400;
        res.set_content(problem, "text/plain");
        return;
    }
    std::string text;
    switch (answer.kind) {
        case ServerAnswer::Kind::HttpStatus:
            res.status = answer.code;
            // A body a client must not read: it looks like a reply.
            res.set_content(Reply(seen.opType, FailResult(answer.code, {}), false), "application/json");
            return;
        case ServerAnswer::Kind::DropConnection:
            // Headers promise a body that never comes; the connection closes under the client.
            res.set_content_provider(64, "text/plain",
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        case ServerAnswer::Kind::Body:
            res.set_content(answer.text, "text/plain");
            return;
        case ServerAnswer::Kind::Fail:
            text = Reply(seen.opType, FailResult(answer.code, answer.extra), false);
            break;
        case ServerAnswer::Kind::ErrorText: {
            bj::object result;
            result["Error"] = answer.text;
            text = Reply(seen.opType, std::move(result), false);
            break;
        }
        // Only this kind reaches the handlers; the scripted kinds leave the state untouched.
        case ServerAnswer::Kind::Normal:
            text = Run(seen.opType, body);
            break;
    }
    if (!encrypted) {
        res.set_content(text, "text/plain");
        return;
    }
    std::string encoded = EncodeReply(text);
    // The head takes the place of the first five characters: "ABCDEFGH" with the head "xy" becomes
    // "xyFGH". The minimum keeps substr within a shorter text, where it would throw.
    if (answer.head) encoded = *answer.head + encoded.substr(std::min<size_t>(5, encoded.size()));
    res.set_content(encoded, "text/plain");
}

// The report server's side: a plain JSON record per report, kept for the tests and answered at once.
void GameServer::Impl::ServeExceptionReport(const httplib::Request& req, httplib::Response& res) {
    // Reports are kept apart from the game's requests and do not count in requests() or the active
    // counts. Their body is read as plain JSON, without decryption.
    ReceivedRequest seen = Received(req);
    seen.body = req.body;
    boost::system::error_code ec;
    bj::value parsed = bj::parse(req.body, ec);
    if (ec || !parsed.is_object()) {
        Log("an exception report that is no JSON object is refused");
        res.status = 400;
        res.set_content("the report is no JSON object", "text/plain");
        return;
    }
    const std::string type = Str(parsed.as_object(), "type");
    seen.opType = Str(parsed.as_object(), "opType");
    {
        std::lock_guard lock(mutex);
        exceptionReports.push_back(seen);
    }
    // The report names the player; the line names only what went wrong.
    engine::Debug::Log("refserver: exception report " + type + (seen.opType.empty() ? "" : " " + seen.opType));
    res.set_content("ok", "text/plain");
}

GameServer::GameServer()
    : GameServer(Bytes(Settings::Get(ServiceRequest::AesKeySetting)),
                 Bytes(Settings::Get(ServiceRequest::AesIVSetting))) {}

GameServer::GameServer(std::vector<uint8_t> key, std::vector<uint8_t> iv) : impl_(std::make_unique<Impl>()) {
    impl_->key = std::move(key);
    impl_->iv = std::move(iv);

    // Open, as this is where a player gets the token that other operations ask for. Without an id
    // a new one is made: with the number at 7 the player becomes "P7" and the next "P8". An id
    // that is sent is taken as it is, and its player is created if unknown.
    Handle(
        "sysconfig",
        [](OpContext& ctx) {
            std::string id = Str(ctx.body, "playerID");
            if (id.empty()) id = "P" + std::to_string(ctx.state.nextPlayerNumber++);
            ServerPlayer& player = ctx.state.players[id];
            player.playerID = id;
            // Each call issues a new token, so a client still using the previous one is answered
            // 103.
            player.token = "tk" + std::to_string(ctx.state.nextTokenNumber++);
            const ServerInfo& info = ctx.state.info;
            bj::object r;
            r["downloadUrl"] = info.downloadUrl;
            r["forceUpdate"] = info.forceUpdate;
            r["version"] = info.version;
            r["indulge"] = info.indulge;
            r["abtestGroup"] = info.abtestGroup;
            r["hot_res_version"] = info.hot_res_version;
            r["hot_res_min_version"] = info.hot_res_min_version;
            r["appConfigCode"] = info.appConfigCode;
            r["appConfigPath"] = info.appConfigPath;
            r["uniquePlayerId"] = id;
            r["auditServerUrl"] = info.auditServerUrl;
            r["userAccountStatus"] = info.userAccountStatus;
            r["token"] = player.token;
            return bj::value(std::move(r));
        },
        Access::Open);
    Handle(
        "GET_TIME",
        [](OpContext& ctx) {
            bj::object r;
            r["timestamp"] = Now(ctx.state.info);
            return bj::value(std::move(r));
        },
        Access::Open);
    Handle("HEART_BEAT", [](OpContext& ctx) {
        const ServerPlayer& p = *ctx.player;
        bj::object r;
        r["result"] = 1;
        r["haveMail"] = p.haveMail;
        r["mailTotal"] = p.mailTotal;
        r["purchase_idle_diamond"] = p.purchase_idle_diamond;
        r["idle_time"] = p.idle_time;
        r["isTugFuelFull"] = p.isTugFuelFull;
        r["haveGatherCenterNewEvent"] = p.haveGatherCenterNewEvent;
        r["isOpenTugFunc"] = p.isOpenTugFunc;
        r["isOpenPiggyBank"] = p.isOpenPiggyBank;
        return bj::value(std::move(r));
    });

    // The real-name check of a fresh installation.
    AddRealNameOperation(*this);
    // The rank list.
    AddRankListOperation(*this);
    // The talent upgrade, the account commands and the model proxy's, the equipment, fighter, gem, shop
    // and battle commands: all on each player's parts, seeded, priced and drawn from the sample tables.
    // A table the server cannot read leaves its operations without those rows; the server still runs.
    SampleTables tables;
    TalentTables talents;
    try {
        // If the first load throws, both tables stay empty; if the second does, the sample tables
        // already read are kept.
        tables = LoadSampleTables(SampleConfigDir());
        talents = LoadTalentTables(SampleConfigDir());
    } catch (const std::exception& e) {
        Log(std::string("the sample tables could not be read: ") + e.what());
    }
    // Made const and shared here, so all operations read one set of tables and none can change it.
    const auto samples = std::make_shared<const SampleTables>(std::move(tables));
    AddTalentOperation(*this, std::move(talents), samples->seed);
    AddLoginOperations(*this, samples->seed);
    AddProxyOperations(*this, samples->seed);
    AddEquipOperation(*this, samples);
    AddFighterOperation(*this, samples);
    AddGemOperation(*this, samples);
    AddProductOperation(*this, samples);
    AddBattleOperation(*this, samples);

    // The callbacks hold a pointer to this object, so it has to outlive the listening thread; the
    // destructor sees to that by calling Stop.
    impl_->http.Post(std::string(kPath),
                     [this](const httplib::Request& req, httplib::Response& res) { impl_->Serve(req, res); });
    impl_->http.Post(std::string(kExceptionReportPath), [this](const httplib::Request& req, httplib::Response& res) {
        impl_->ServeExceptionReport(req, res);
    });
    // One request per connection: no idle keep-alive connection holds up Stop.
    impl_->http.set_keep_alive_max_count(1);
}

// Without the join in Stop, destroying a thread that is still joinable would end the program.
GameServer::~GameServer() { Stop(); }

// Does nothing while the server runs, even if another port is asked for. Port 0 picks a free one.
void GameServer::Start(int port) {
    if (impl_->thread.joinable()) return;
    {
        std::lock_guard lock(impl_->mutex);
        // Cleared for a start after a Stop; otherwise holds and delays would end at once.
        impl_->stopping = false;
    }
    if (port == 0) {
        // Binding happens on the caller's thread, so a failure is thrown to the caller and the
        // port is known before Start returns.
        impl_->port = impl_->http.bind_to_any_port("127.0.0.1");
        if (impl_->port <= 0) throw std::runtime_error("the game server found no free port on 127.0.0.1");
    } else {
        if (port < 0 || port > 65535 || !impl_->http.bind_to_port("127.0.0.1", port))
            throw std::runtime_error("the game server cannot bind 127.0.0.1:" + std::to_string(port));
        impl_->port = port;
    }
    // Listening blocks, so it gets its own thread. Start then polls until the server reports that
    // it runs, so a request or Stop right after it meets a running server.
    impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
    while (!impl_->http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void GameServer::Stop() {
    if (!impl_->thread.joinable()) return;
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the mutex, so a request cannot test the flag and fall asleep just before the
        // wake-up. Held requests have to be woken before the join, or their threads would keep the
        // server from finishing.
        impl_->stopping = true;
    }
    impl_->released.notify_all();
    impl_->http.stop();
    impl_->thread.join();
}

int GameServer::port() const { return impl_->port; }

std::string GameServer::url() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(kPath);
}

// Registering an operation again replaces its handler and access, which lets a test override a
// built-in one.
void GameServer::Handle(std::string opType, Handler handler, Access access) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[std::move(opType)] = {std::move(handler), access};
}

void GameServer::Answer(ServerAnswer answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripted.push_back(std::move(answer));
}

void GameServer::AnswerOp(std::string opType, ServerAnswer answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->scriptedByOp[std::move(opType)].push_back(std::move(answer));
}

void GameServer::Release() {
    {
        std::lock_guard lock(impl_->mutex);
        ++impl_->releaseCount;
    }
    impl_->released.notify_all();
}

// Runs the change under the lock, so it must not call back into the server's locking methods.
// Unlike in Run, a change that could not be kept stays in the state and is only logged.
void GameServer::Update(const std::function<void(ServerState&)>& change) {
    std::lock_guard lock(impl_->mutex);
    change(impl_->state);
    std::string error;
    if (impl_->keeper && !impl_->keeper(impl_->state, error)) Log("a change could not be kept: " + error);
}

void GameServer::KeepStateWith(StateKeeper keeper) {
    std::lock_guard lock(impl_->mutex);
    impl_->keeper = std::move(keeper);
}

ServerState GameServer::Snapshot() const {
    std::lock_guard lock(impl_->mutex);
    // A copy made under the lock: the caller can read it freely, and later requests do not alter
    // it.
    return impl_->state;
}

void GameServer::AddPlayer(const std::string& playerID, const std::string& token) {
    Update([&](ServerState& s) {
        // A player already known keeps its other data and only gets the new token.
        ServerPlayer& p = s.players[playerID];
        p.playerID = playerID;
        p.token = token;
    });
}

void GameServer::ServeSampleContentFrom(const std::string& contentUrl) {
    Update([&](ServerState& s) {
        s.info.appConfigPath = contentUrl;
        s.info.hot_res_version = kSampleHotResVersion;
        s.info.hot_res_min_version = "1";
    });
}

std::vector<ReceivedRequest> GameServer::exceptionReports() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->exceptionReports;
}

std::string GameServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

std::vector<ReceivedRequest> GameServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

size_t GameServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received.size();
}

int32_t GameServer::activeCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->active;
}

int32_t GameServer::maxConcurrent() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->maxActive;
}

// Compresses first, then encodes as Base64; the reply is not encrypted, even for an encrypted
// request.
std::string GameServer::EncodeReply(std::string_view text) {
    return Base64::Encode(ZipCompresser::CompressByte(Bytes(text)));
}

std::string GameServer::MalformedBody(MalformedReply kind) {
    switch (kind) {
        case MalformedReply::TooShort:
            return "H4sI";
        case MalformedReply::NotBase64:
            return "H4sIA%%not*base64%%%";
        case MalformedReply::NotGzip:
            // Valid Base64 around plain JSON, so decoding works and unpacking is the step that
            // fails.
            return Base64::Encode(std::string_view("{\"result\":{\"plain\":\"json\"}}"));
        case MalformedReply::NotUtf8:
            // The packing is intact but the text is not UTF-8: the byte C3 needs a continuation
            // byte and 28 is none, and FF occurs nowhere in UTF-8.
            return EncodeReply("{\"result\":\"\xC3\x28\xFF\"}");
        case MalformedReply::TooLarge: {
            // Small on the wire, past the client's limit once inflated.
            static const std::string big = EncodeReply(std::string(ServiceRequest::kMaxReplyBytes + 1, ' '));
            // Built on the first use and kept, as packing a text one byte past the limit each time
            // would be wasted work.
            return big;
        }
    }
    return {};
}

}  // namespace testsupport
