/*
 * Carries an exchange with the game server from send to callback. Begin registers the requester in
 * the engine's State under a new id and starts a routine; a frame later the routine builds the
 * POST, waits for it and passes the outcome to Finish, which decodes the reply, reports the
 * timing, calls back and then clears the registration. The setters reach an exchange by its id
 * through the same tables. ReadFailure and ResultText serve the typed parsing in the header, and
 * MaskSecrets filters bodies and replies before they are logged.
 */
#include "net/ServiceRequest.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/text/Number.h"
#include "engine/text/Utf.h"
#include "engine/web/WebRequest.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/ExceptionText.h"
#include "foundation/GameContext.h"
#include "foundation/GamePreset.h"
#include "foundation/IHostEvents.h"
#include "foundation/QuarnConsole.h"
#include "net/AesCrypt.h"
#include "net/Base64.h"
#include "net/ServiceSeams.h"
#include "net/ZipCompresser.h"

using Service::ServiceError;

namespace {

constexpr std::string_view kTag = "net";

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A key or IV setting of the wrong size would make every request fail; fall back to the built-in value
// and say so, without ever showing what was configured.
std::vector<uint8_t> ReadCipherSetting(const SettingDef& def, bool isKey) {
    std::vector<uint8_t> value = Bytes(Settings::Get(def));
    const size_t n = value.size();
    // AES takes keys of 128, 192 or 256 bits, while its IV is one 16-byte block whatever the key
    // size. The count is in bytes, so a non-ASCII character counts more than once.
    const bool ok = isKey ? (n == 16 || n == 24 || n == 32) : n == 16;
    if (ok) return value;
    QuarnConsole::LogError(kTag, std::string("the setting ") + std::string(def.name) + " must be " +
                                     (isKey ? "16, 24 or 32" : "16") +
                                     " bytes long; the built-in value is used");
    return Bytes(def.defaultValue);
}

// Declared before it is read, so the settings' listing names it.
bool ReadSwitchSetting(const SettingDef& def) {
    Settings::Declare(def);
    // The default counts as on only when its text is exactly "true".
    return Settings::GetBool(def.name, def.defaultValue == "true");
}

// Callbacks belong to other subsystems; one that throws must not leave the exchange in flight for ever.
template <class F>
void Guarded(int32_t sendId, F&& f) {
    // Finish clears the tables after the callbacks, so an exception passing through here would
    // skip that and isSending would stay true.
    try {
        f();
    } catch (...) {
        QuarnConsole::LogError(kTag, "a callback of send " + std::to_string(sendId) +
                                         " failed: " + DescribeException(std::current_exception()));
    }
}

}  // namespace

// The switches and in-flight tables of one engine. The settings are read once, when the State is
// built; a setting changed later does not reach a State that already exists.
struct ServiceRequest::State {
    State()
        : logBodies(ReadSwitchSetting(LogBodiesSetting)),
          defaultAesKey(ReadCipherSetting(AesKeySetting, true)),
          defaultAesIV(ReadCipherSetting(AesIVSetting, false)) {}

    bool debugOn = false;
    bool logBodies = false;
    int32_t defaultTimeout = 5;
    std::vector<uint8_t> defaultAesKey;
    std::vector<uint8_t> defaultAesIV;
    // Incremented before use, so the first send gets 1; 0 is a requester that has not begun and -1
    // a refused send.
    int32_t currSendId = 0;
    // Holds the same ids as requesterDic: Begin adds to both and Finish erases from both.
    std::map<int32_t, bool> sendingDic;
    std::map<int32_t, std::shared_ptr<ServiceRequesterBase>> requesterDic;
};

ServiceRequest::State& ServiceRequest::CurrentState() {
    // Each engine has its own State, so a switch set while none runs lands in the idle one and is
    // not carried over to an engine started later.
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) return e->Extension<State>();
    // Outside an engine nothing can be sent, but the switches and the key still answer.
    static State idle;
    return idle;
}

// ---- ServiceRequesterBase ----

int32_t ServiceRequesterBase::GetTimeout() const {
    // Read when the request is built, so a changed default also reaches sends still waiting for
    // their first frame.
    return timeout > 0 ? timeout : ServiceRequest::defaultTimeout();
}

const std::vector<uint8_t>& ServiceRequesterBase::GetAesKey() { return ServiceRequest::defaultAesKey(); }
const std::vector<uint8_t>& ServiceRequesterBase::GetAesIV() { return ServiceRequest::defaultAesIV(); }
bool ServiceRequesterBase::IsDebugOn() { return ServiceRequest::debugOn(); }

std::shared_ptr<engine::WebRequest> ServiceRequesterBase::CreateWebRequest(
    const std::string& url, const std::string& postData) const {
    // A failed encryption throws before any request exists; FetchDataFromRemote catches it and the
    // caller sees a NetError.
    std::string body =
        encrypted ? AesCrypt::EncryptStringToBase64(postData, GetAesKey(), GetAesIV()) : postData;
    auto request = engine::WebRequest::Post(url, std::move(body), "application/json");
    request->SetTimeout(GetTimeout());
    // Finish reads the same flag again to decide whether the reply needs decoding, so it has to
    // keep its value from here until the reply is in.
    if (encrypted) request->SetRequestHeader("encry", "true");
    return request;
}

std::string ServiceRequesterBase::DecompressRespText(const std::string& rstr) {
    if (rstr.size() < ServiceRequest::kGzipBase64Head.size())
        throw std::runtime_error("the reply is too short to decode (" + std::to_string(rstr.size()) +
                                 " characters)");
    // The first five characters are replaced without being looked at: "XXXXXabc" is decoded as
    // "H4sIAabc". The length check above keeps the append offset within the text.
    std::string encoded(ServiceRequest::kGzipBase64Head);
    encoded.append(rstr, ServiceRequest::kGzipBase64Head.size());
    std::optional<std::vector<uint8_t>> bytes =
        ZipCompresser::DecompressByte(Base64::Decode(encoded), ServiceRequest::kMaxReplyBytes);
    std::string text(bytes->begin(), bytes->end());
    if (!engine::IsValidUtf8(text)) throw std::runtime_error("the decoded reply is not UTF-8 text");
    return text;
}

int32_t ServiceRequesterBase::Begin(const std::string& url, const std::string& postData) {
    // On this path neither callback runs; the returned -1 is the only sign of the failure.
    if (engine::Engine::CurrentOrNull() == nullptr) {
        QuarnConsole::LogError(kTag, "no engine is running; the request is not sent");
        return -1;
    }
    ServiceRequest::State& s = ServiceRequest::CurrentState();
    sending = true;
    // From here on the setters can find the exchange by its id, so registration comes before the
    // routine starts. shared_from_this needs a requester owned by a shared_ptr, which
    // ServiceRequest::Send provides through make_shared.
    sendId = ++s.currSendId;
    s.sendingDic[sendId] = true;
    s.requesterDic[sendId] = shared_from_this();
    CoroutineStarter::StartCoroutine(FetchDataFromRemote(shared_from_this(), url, postData));
    return sendId;
}

// The parameters are taken by value because the routine outlives the call to Begin: the coroutine
// frame keeps its own copies, where references would dangle after the first yield.
engine::Routine ServiceRequesterBase::FetchDataFromRemote(std::shared_ptr<ServiceRequesterBase> self,
                                                          std::string url, std::string postData) {
    // Nothing is built in the frame of the send, so switches set right after it still apply.
    co_yield nullptr;
    if (IsDebugOn() || ServiceRequest::CurrentState().logBodies) {
        engine::Debug::LogDebug("Request url:" + url + " postData:" + ServiceRequest::MaskSecrets(postData));
    }
    std::shared_ptr<engine::WebRequest> request;
    std::string buildError;
    // The error is carried out as text so that a request that could not be built still goes
    // through Finish and gets its callback and cleanup.
    try {
        request = self->CreateWebRequest(url, postData);
    } catch (const std::exception& e) {
        buildError = e.what();
    }
    // Holds the start time for now; Finish turns it into elapsed milliseconds.
    self->responseTime = engine::Time::time();
    // Without a request there is nothing to wait for, and Finish runs in this same frame.
    if (request) co_yield request->SendWebRequest();
    self->Finish(request.get(), buildError, postData);
}

// Ends the exchange on every path. The order matters: callbacks first, then the tables, then the
// release of the callbacks.
void ServiceRequesterBase::Finish(const engine::WebRequest* request, const std::string& buildError,
                                  const std::string& postData) {
    // Taken before decoding and callbacks, so that one moment serves as the end of the exchange on
    // both paths.
    const float now = engine::Time::time();
    const bool failed = request == nullptr || request->result() != engine::WebRequestResult::Success;
    if (failed) {
        const std::string errorText = request != nullptr ? request->error() : buildError;
        // Runs before the conversion below, so during this callback responseTime is still the
        // start time in seconds.
        Guarded(sendId, [&] { DeliverError(ServiceError(ServiceError::Type::NetError, errorText, "")); });
        // A start at 10.0 and an end at 12.5 give 2500 ms.
        responseTime = (now - responseTime) * Sec1;
        if (requiredExceptionReport) {
            // A failure is reported however short it was, with -1 as its success value.
            Report(responseTime, -1, postData, errorText);
            if (IsDebugOn()) engine::Debug::LogDebug("ResponseTime:" + engine::FloatToString(responseTime));
        }
    } else {
        std::string text = request->downloadText();
        // A decoding failure is kept rather than delivered at once, so that the reply's timing is
        // still logged and reported first.
        std::optional<ServiceError> undecodable;
        if (encrypted) {
            try {
                text = DecompressRespText(text);
            } catch (const std::exception& e) {
                undecodable = ServiceError(ServiceError::Type::UnknowResponse, e.what(), "");
            }
        }
        if (IsDebugOn()) {
            engine::Debug::LogDebug(undecodable ? "Reply not decoded: " + undecodable->message
                                                : ServiceRequest::MaskSecrets(text));
        }
        responseTime = (now - responseTime) * Sec1;
        // Successful transfers are reported only when slow: 3200 ms is, 2900 ms is not. A slow
        // reply that could not be decoded also counts as 1 here.
        if (responseTime >= Sec3 && requiredExceptionReport) {
            Report(responseTime, 1, postData, "");
            if (IsDebugOn()) engine::Debug::LogDebug("ResponseTime:" + engine::FloatToString(responseTime));
        }
        if (undecodable) {
            Guarded(sendId, [&] { DeliverError(*undecodable); });
        } else {
            // A typed requester may still end in its error callback here, when the parsed reply
            // turns out to be a failure.
            Guarded(sendId, [&] { DeliverReply(text); });
        }
    }
    // Cleared only after the callbacks, so isSending is still true inside them, even for the last
    // exchange.
    sending = false;
    ServiceRequest::State& s = ServiceRequest::CurrentState();
    s.sendingDic.erase(sendId);
    // Drops the table's reference; the routine's own `self` keeps this object alive for the line
    // below.
    s.requesterDic.erase(sendId);
    // Lets go of whatever the callbacks captured, even if someone still holds the requester.
    ReleaseCallbacks();
}

void ServiceRequesterBase::Report(float time, int32_t success, const std::string& postData,
                                  const std::string& errMsg) const {
    // The tracker is optional; without one registered, the timing is simply not reported.
    if (!GameContext::Main().Contains<IResponseTimeTracker>()) return;
    std::shared_ptr<IResponseTimeTracker> tracker = GameContext::Retrieve<IResponseTimeTracker>();
    if (!tracker) return;
    // A body without readable JSON is tracked under an empty operation name.
    const std::string opType = ServiceRequest::ParseOpType(postData).value_or(std::string());
    Guarded(sendId, [&] { tracker->TrackResponseTime(time, success, opType, errMsg); });
}

// ---- ServiceRequest ----

bool ServiceRequest::debugOn() { return CurrentState().debugOn; }
void ServiceRequest::SetDebugOn(bool on) { CurrentState().debugOn = on; }
int32_t ServiceRequest::defaultTimeout() { return CurrentState().defaultTimeout; }
void ServiceRequest::SetDefaultTimeout(int32_t seconds) { CurrentState().defaultTimeout = seconds; }
const std::vector<uint8_t>& ServiceRequest::defaultAesKey() { return CurrentState().defaultAesKey; }
const std::vector<uint8_t>& ServiceRequest::defaultAesIV() { return CurrentState().defaultAesIV; }
int32_t ServiceRequest::currSendId() { return CurrentState().currSendId; }

std::string ServiceRequest::GetUrl() {
    // Asked anew on each call, so a host that changes its address affects the next send but none
    // already begun.
    if (IHostEvents* host = CurrentHostEvents())
        if (std::optional<std::string> url = host->ServerUrl()) return *url;
    const std::string& audit = GamePreset::auditServerUrl();
    return audit.empty() ? GamePreset::serviceUrl() : audit;
}

int32_t ServiceRequest::SendWithRawResp(const std::string& postData, SuccessCallback<std::string> onSuccess,
                                        ErrorCallback onError) {
    return SendWithRawResp(GetUrl(), postData, std::move(onSuccess), std::move(onError));
}

// The std::string form hands over the reply text unparsed, so a reply whose STATE is "fail" also
// arrives at onSuccess; onError gets only transport and decoding errors.
int32_t ServiceRequest::SendWithRawResp(const std::string& url, const std::string& postData,
                                        SuccessCallback<std::string> onSuccess, ErrorCallback onError) {
    return Send<std::string>(url, postData, std::move(onSuccess), std::move(onError));
}

namespace {
// The pointer is borrowed from the table and may dangle once the exchange finishes, so use it at
// once and do not keep it.
ServiceRequesterBase* InFlight(int32_t sendId) {
    auto& table = ServiceRequest::CurrentState().requesterDic;
    auto it = table.find(sendId);
    return it == table.end() ? nullptr : it->second.get();
}
}  // namespace

// Takes effect only until the request is built; after that the value is no longer read.
void ServiceRequest::SetTimeout(int32_t sendId, int32_t timeout) {
    if (ServiceRequesterBase* r = InFlight(sendId)) r->timeout = timeout;
}

void ServiceRequest::SetEncrypted(int32_t sendId, bool encrypted) {
    if (ServiceRequesterBase* r = InFlight(sendId)) r->encrypted = encrypted;
}

// Read in Finish, so it can still be changed while the reply is awaited.
void ServiceRequest::SetRequiredExceptionReport(int32_t sendId, bool value) {
    if (ServiceRequesterBase* r = InFlight(sendId)) r->requiredExceptionReport = value;
}

bool ServiceRequest::isSending() {
    for (const auto& [id, inFlight] : CurrentState().sendingDic) {
        if (inFlight) return true;
    }
    return false;
}

std::optional<std::string> ServiceRequest::ParseOpType(std::string_view postData) {
    Service::PostDataByOpType record;
    if (!engine::json::TryFromJson(postData, record)) return std::nullopt;
    return record.opType;
}

namespace {
// A plain scan: replies can be megabytes long, and a value cut off by a short reply is masked to the end
// rather than printed.
std::string MaskMember(std::string_view text, std::string_view name) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        // The name is searched with its quotes, so "token" does not match inside "mytoken".
        const size_t at = text.find(name, pos);
        if (at == std::string_view::npos) break;
        size_t i = at + name.size();
        while (i < text.size() && isSpace(text[i])) ++i;
        // No colon means the text is a value, as in {"kind":"token"}; it is copied and the scan
        // goes on behind it.
        if (i >= text.size() || text[i] != ':') {
            out.append(text.substr(pos, at + name.size() - pos));
            pos = at + name.size();
            continue;
        }
        ++i;
        while (i < text.size() && isSpace(text[i])) ++i;
        // Only string values are masked; a number, null or object is copied as it stands.
        if (i >= text.size() || text[i] != '"') {
            out.append(text.substr(pos, i - pos));
            pos = i;
            continue;
        }
        ++i;
        // Copies up to and including the opening quote. The closing one is left for the next copy,
        // so {"token":"ab","x":1} becomes {"token":"****","x":1}.
        out.append(text.substr(pos, i - pos));
        while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
        out.append("****");
        // Skipping an escaped pair can step one past the end when the text stops at a backslash,
        // hence the clamp.
        pos = i < text.size() ? i : text.size();
    }
    if (pos < text.size()) out.append(text.substr(pos));
    return out;
}
}  // namespace

std::string ServiceRequest::MaskSecrets(std::string_view text) {
    // The login token, and the real-name request's legal name and identity number.
    std::string out = MaskMember(text, "\"token\"");
    // Each pass copies the whole text, so these two run only when their name occurs.
    for (std::string_view name : {"\"verifyName\"", "\"verifyID\""})
        if (out.find(name) != std::string::npos) out = MaskMember(out, name);
    return out;
}

// The checks run from the outside in: readable JSON, the outer shape, STATE, then Error. `doc` is
// filled by the first, and ParseResponse reads the result from it after a false.
bool ServiceRequest::ReadFailure(std::string_view text, boost::json::value& doc, ServiceError& error) {
    std::string parseError;
    if (!engine::json::TryParse(text, doc, &parseError)) {
        error = ServiceError(ServiceError::Type::UnknowResponse, parseError, "");
        return true;
    }
    Service::ResponseError head;
    try {
        engine::json::FromValueOverwrite(doc, head);
    } catch (const std::exception& e) {
        error = ServiceError(ServiceError::Type::UnknowResponse, e.what(), "");
        return true;
    }
    // STATE is tested before Error, so a reply with both is reported as a server failure with the
    // server's code.
    if (!head.result.STATE.empty() && engine::ToLowerInvariant(head.result.STATE) == "fail") {
        // Codes below 100 are the server's internal ones; the client treats them all alike.
        const int32_t code = head.result.code >= 100
                                 ? head.result.code
                                 : static_cast<int32_t>(ServiceError::Type::ServerResponseError);
        // A code of 42 arrives as -1, one of 205 as 205. Of the errors made here, only this one
        // carries the whole reply in resultStr.
        error = ServiceError(code, head.result.STATE, std::string(text));
        return true;
    }
    if (!head.result.Error.empty()) {
        error = ServiceError(ServiceError::Type::PostDataError, head.result.Error, "");
        return true;
    }
    return false;
}

std::string ServiceRequest::ResultText(const boost::json::value& doc) {
    const boost::json::value* result = engine::json::Find(doc, "result");
    // {"result":{"a":1}} gives {"a":1}; a missing and a null result both give an empty text and
    // cannot be told apart.
    return result != nullptr && !result->is_null() ? engine::json::Serialize(*result) : std::string();
}
