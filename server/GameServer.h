#pragma once

#include <boost/json.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A player as the reference server keeps it: in memory, and in a file when it is given one.
struct ServerPlayer {
    std::string playerID;
    std::string token;  // issued by "sysconfig"; requests of the player must carry it
    // What the heartbeat reports.
    bool haveMail = false;
    int32_t mailTotal = 0;
    int32_t purchase_idle_diamond = 1;
    int32_t idle_time = 0;
    bool isTugFuelFull = false;
    bool haveGatherCenterNewEvent = false;
    bool isOpenTugFunc = false;
    bool isOpenPiggyBank = false;
    // Set: the account is closed, and every request but the clock check fails with 102 carrying it.
    std::optional<boost::json::object> cheatWarningInfo;
    // Whatever the operations of later tests keep for the player.
    boost::json::object data;
};

// What "sysconfig" and "GET_TIME" answer.
struct ServerInfo {
    std::string downloadUrl = "https://download.arclane.example/";
    bool forceUpdate = false;
    std::string version = "1.0.0";
    bool indulge = false;
    int32_t abtestGroup = 0;
    std::string hot_res_version;
    std::string hot_res_min_version;
    std::string appConfigCode;
    std::string appConfigPath;
    std::string auditServerUrl;
    int32_t userAccountStatus = 0;
    std::optional<int32_t> timestamp;  // the server clock; the machine's when unset
};

// The hot-resource version of the sample content server's catalog (content/remote).
inline constexpr const char* kSampleHotResVersion = "2";

struct ServerState {
    ServerInfo info;
    std::map<std::string, ServerPlayer> players;
    int32_t nextPlayerNumber = 100001;
    int32_t nextTokenNumber = 1;
    // The open ids "WEIXIN_LOGIN" handed out, by the authorisation code they were given for.
    std::map<std::string, std::string> wxOpenIds;
};

// A request as the server read it.
struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string encry;    // the "encry" header, empty when absent
    std::string rawBody;  // as it came over the wire
    std::string body;     // decrypted when encrypted
    std::string opType;
};

// An answer that replaces the normal one for one request.
struct ServerAnswer {
    enum class Kind { Normal, Fail, ErrorText, HttpStatus, DropConnection, Body };
    Kind kind = Kind::Normal;
    int32_t code = 0;                 // Fail: the "code"; HttpStatus: the status
    std::string text;                 // ErrorText: the "Error" text; Body: the reply body exactly as sent
    boost::json::object extra;        // Fail: further members of "result"
    std::optional<std::string> head;  // characters sent in place of the first five of an encoded reply
    int32_t delayMs = 0;
    bool hold = false;  // answers only after GameServer::Release (or Stop)

    static ServerAnswer Normal() { return {}; }
    static ServerAnswer Fail(int32_t code, boost::json::object extra = {});
    static ServerAnswer ErrorText(std::string text);
    static ServerAnswer HttpStatus(int32_t status);
    static ServerAnswer Drop();
    static ServerAnswer Body(std::string body);
    ServerAnswer& Delay(int32_t ms) {
        delayMs = ms;
        return *this;
    }
    ServerAnswer& Hold() {
        hold = true;
        return *this;
    }
    ServerAnswer& Head(std::string five) {
        head = std::move(five);
        return *this;
    }
};

// Bodies that no client can decode.
enum class MalformedReply { TooShort, NotBase64, NotGzip, NotUtf8, TooLarge };

// Thrown by an operation handler: the request fails with this code (and these members in "result").
struct OpFailure {
    int32_t code = 0;
    boost::json::object extra;
};

class GameServer;

struct OpContext {
    std::string opType;
    const boost::json::object& body;
    ServerState& state;
    ServerPlayer* player;  // the requesting player; null for operations open to anyone
};

// The reference game server of the tests: speaks the game-server protocol on 127.0.0.1 (a free port).
// It decrypts request bodies sent with "encry: true", answers with Base64 of gzip, and keeps its players
// in memory. Operations are added with one Handle call each; "sysconfig", "GET_TIME" and "HEART_BEAT" are
// built in. Tests script unusual answers with Answer (one per request, in order).
class GameServer {
public:
    using Handler = std::function<boost::json::value(OpContext&)>;
    // Who may call an operation: anyone, or a known player with the token the server issued.
    enum class Access { Open, Player };

    static constexpr std::string_view kPath = "/arcLaneFB/option.do";
    // The report server's endpoint, served beside the game server's.
    static constexpr std::string_view kExceptionReportPath = "/exception_report.do";

    // The key and IV of request bodies; the client's built-in pair unless given.
    GameServer();
    GameServer(std::vector<uint8_t> key, std::vector<uint8_t> iv);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the port (a free one when 0) on 127.0.0.1 and serves until Stop; throws when it cannot bind.
    void Start(int port = 0);
    // Releases held answers and closes at once.
    void Stop();
    int port() const;
    std::string url() const;

    // Adds (or replaces) the handler of an operation; it returns the reply's "result" member.
    void Handle(std::string opType, Handler handler, Access access = Access::Player);

    // Scripts the answer to the next request that has none scripted yet.
    void Answer(ServerAnswer answer);
    // Scripts the answer to the next request of this operation; it goes before the answers of Answer.
    void AnswerOp(std::string opType, ServerAnswer answer);
    // Lets every held answer go.
    void Release();

    // The server's players and settings, under its lock.
    void Update(const std::function<void(ServerState&)>& change);
    // Keeps the state somewhere that outlives the process. Called under the server's lock after every
    // request an operation ran for and after every Update, before the reply goes out. When it fails (false
    // with the reason), the request's changes are undone and it is answered with the error reply, so the
    // server never acknowledges what it could not keep.
    using StateKeeper = std::function<bool(const ServerState&, std::string& error)>;
    void KeepStateWith(StateKeeper keeper);
    ServerState Snapshot() const;
    // A known player with a token, as "sysconfig" would have made it.
    void AddPlayer(const std::string& playerID, const std::string& token);
    // "sysconfig" names the content server at `contentUrl` as the remote content, with the hot-resource
    // version of the sample catalog (content/remote) and the minimum 1.
    void ServeSampleContentFrom(const std::string& contentUrl);

    std::vector<ReceivedRequest> requests() const;
    // The exception reports received, in order; apart from requests().
    std::vector<ReceivedRequest> exceptionReports() const;
    // "http://127.0.0.1:<port>", the address the report endpoint hangs under.
    std::string baseUrl() const;
    size_t requestCount() const;
    // Requests arrived and not yet answered, and the most there ever were at once.
    int32_t activeCount() const;
    int32_t maxConcurrent() const;

    // Base64 of the gzip stream of the text, as replies are sent.
    static std::string EncodeReply(std::string_view text);
    static std::string MalformedBody(MalformedReply kind);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
