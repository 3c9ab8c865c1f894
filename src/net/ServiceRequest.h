#pragma once

#include <boost/json/value.hpp>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/routine/Routine.h"
#include "foundation/ServiceError.h"
#include "foundation/Settings.h"
#include "net/ServiceRecords.h"

namespace engine {
class WebRequest;
}

// What ParseResponse makes of a reply: either a result or an error, never both.
template <class TResponseResult>
struct ParsedResponse {
    bool isError = false;
    TResponseResult result{};
    Service::ServiceError error;
};

// The state of one exchange with the game server. A requester carries exactly one exchange: made by a
// send, registered while in flight, dropped when the exchange has ended.
class ServiceRequesterBase : public std::enable_shared_from_this<ServiceRequesterBase> {
public:
    virtual ~ServiceRequesterBase() = default;

    float Sec1 = 1000.0f;  // seconds to milliseconds
    float Sec3 = 3000.0f;  // a reply this many milliseconds late or later is slow
    int32_t timeout = 0;   // seconds; 0 or less means the default time-out
    int32_t sendId = 0;
    bool sending = false;
    bool encrypted = true;
    bool requiredExceptionReport = true;
    // The game time the request left at (seconds), then the elapsed milliseconds.
    float responseTime = 0.0f;

    int32_t GetTimeout() const;
    static const std::vector<uint8_t>& GetAesKey();
    static const std::vector<uint8_t>& GetAesIV();
    static bool IsDebugOn();

    // The POST of the body (encrypted and marked with the "encry" header while `encrypted` is on). Throws
    // when the body cannot be encrypted.
    std::shared_ptr<engine::WebRequest> CreateWebRequest(const std::string& url,
                                                         const std::string& postData) const;
    // An encoded reply: Base64 of a gzip stream whose first five characters are not to be trusted. Throws
    // when the text cannot be decoded into UTF-8 text of at most ServiceRequest::kMaxReplyBytes.
    static std::string DecompressRespText(const std::string& rstr);

protected:
    // Registers the exchange and starts its routine; the send id, or -1 when no engine runs.
    int32_t Begin(const std::string& url, const std::string& postData);
    virtual void DeliverReply(const std::string& text) = 0;
    virtual void DeliverError(const Service::ServiceError& error) = 0;
    virtual void ReleaseCallbacks() = 0;

private:
    // The routine holds its requester, so the requester lives as long as the exchange.
    static engine::Routine FetchDataFromRemote(std::shared_ptr<ServiceRequesterBase> self, std::string url,
                                               std::string postData);
    void Finish(const engine::WebRequest* request, const std::string& buildError,
                const std::string& postData);
    void Report(float time, int32_t success, const std::string& postData, const std::string& errMsg) const;
};

template <class TResponseResult>
class ServiceRequester;

// The HTTP layer of the game-server client. Every exchange, queued or direct, passes through here: one
// JSON body posted to one address, the reply decoded and handed to exactly one of the two callbacks, at
// least one frame after the send, on the main thread.
//
// The tables and switches belong to the engine that runs (one per program; a fresh one per test), so an
// exchange never outlives the routines and objects it runs on.
class ServiceRequest {
public:
    using ErrorCallback = std::function<void(int32_t, const Service::ServiceError&)>;
    template <class TResponseResult>
    using SuccessCallback = std::function<void(int32_t, const TResponseResult&)>;

    // The AES key and IV of request bodies, as texts whose UTF-8 bytes are the key (16, 24 or 32 bytes)
    // and the IV (16 bytes). The game servers hold the same pair. Never logged.
    static constexpr SettingDef AesKeySetting{"request_aes_key", "Qv7#Lm2$Rk9!Tz4w", true};
    static constexpr SettingDef AesIVSetting{"request_aes_iv", "Hx3@Np8&Jc5^Wd1e", true};

    // A decoded reply larger than this is refused rather than filling memory.
    static constexpr size_t kMaxReplyBytes = size_t{64} << 20;
    // Every encoded reply begins with the gzip signature, deflate method and empty flags, which Base64
    // spells as these five characters whatever the server put there.
    static constexpr std::string_view kGzipBase64Head = "H4sIA";

    // A test and debugging aid: every request body goes to the log as the debug switch shows it (tokens
    // masked), without the switch's other effects on the developer console.
    static constexpr SettingDef LogBodiesSetting{"request_log_bodies", "false"};

    static bool debugOn();
    static void SetDebugOn(bool on);
    static int32_t defaultTimeout();
    static void SetDefaultTimeout(int32_t seconds);
    static const std::vector<uint8_t>& defaultAesKey();
    static const std::vector<uint8_t>& defaultAesIV();
    static int32_t currSendId();

    // The default game-server address at the moment of the call: the host's (IHostEvents::ServerUrl) when
    // it names one, else the audit address of the game preset when set, else the release address.
    static std::string GetUrl();

    template <class TResponseResult>
    static int32_t Send(const std::string& postData, SuccessCallback<TResponseResult> onSuccess,
                        ErrorCallback onError) {
        return Send<TResponseResult>(GetUrl(), postData, std::move(onSuccess), std::move(onError));
    }
    template <class TResponseResult>
    static int32_t Send(const std::string& url, const std::string& postData,
                        SuccessCallback<TResponseResult> onSuccess, ErrorCallback onError) {
        auto requester = std::make_shared<ServiceRequester<TResponseResult>>();
        return requester->Send(url, postData, std::move(onSuccess), std::move(onError));
    }
    template <class TResponseResult>
    static int32_t Send(const std::string& url, const std::string& postData) {
        return Send<TResponseResult>(url, postData, nullptr, nullptr);
    }
    static int32_t SendWithRawResp(const std::string& postData, SuccessCallback<std::string> onSuccess,
                                   ErrorCallback onError);
    static int32_t SendWithRawResp(const std::string& url, const std::string& postData,
                                   SuccessCallback<std::string> onSuccess, ErrorCallback onError);

    // Switches of an exchange in flight; an id that is not in flight is ignored. The request is built one
    // frame after the send, so a switch set in the frame of the send governs the whole exchange.
    static void SetTimeout(int32_t sendId, int32_t timeout);
    static void SetEncrypted(int32_t sendId, bool encrypted);
    static void SetRequiredExceptionReport(int32_t sendId, bool value);

    // True while any exchange, queued or direct, is in flight.
    static bool isSending();

    // The "opType" member of a request body, or nullopt when the text is no such JSON.
    static std::optional<std::string> ParseOpType(std::string_view postData);

    // A reply made into its result record or a ServiceError; never throws for a bad reply. The text form
    // (std::string) gives the reply's "result" member written back as JSON text, empty when it has none.
    template <class TResponseResult>
    static ParsedResponse<TResponseResult> ParseResponse(std::string_view responseStr);

    // The text with the value of every "token", "verifyName" and "verifyID" member replaced by "****", for
    // log lines.
    static std::string MaskSecrets(std::string_view text);

    struct State;
    static State& CurrentState();

private:
    // Reads the outer shape; true (with `error` set) for a failure reply, a rejected request or an
    // unreadable text. `doc` keeps the parsed reply for the result.
    static bool ReadFailure(std::string_view text, boost::json::value& doc, Service::ServiceError& error);
    static std::string ResultText(const boost::json::value& doc);
};

template <class TResponseResult>
class ServiceRequester : public ServiceRequesterBase {
public:
    ServiceRequest::SuccessCallback<TResponseResult> onSuccess;
    ServiceRequest::ErrorCallback onError;

    // The send id, or -1 when this requester is already sending (or no engine runs).
    int32_t Send(const std::string& url, const std::string& postData,
                 ServiceRequest::SuccessCallback<TResponseResult> success,
                 ServiceRequest::ErrorCallback error) {
        if (sending) return -1;
        onSuccess = std::move(success);
        onError = std::move(error);
        return Begin(url, postData);
    }

protected:
    void DeliverReply(const std::string& text) override {
        if constexpr (std::is_same_v<TResponseResult, std::string>) {
            if (onSuccess) onSuccess(sendId, text);
        } else {
            ParsedResponse<TResponseResult> parsed = ServiceRequest::ParseResponse<TResponseResult>(text);
            if (parsed.isError) {
                if (onError) onError(sendId, parsed.error);
            } else if (onSuccess) {
                onSuccess(sendId, parsed.result);
            }
        }
    }
    void DeliverError(const Service::ServiceError& error) override {
        if (onError) onError(sendId, error);
    }
    void ReleaseCallbacks() override {
        onSuccess = nullptr;
        onError = nullptr;
    }
};

template <class TResponseResult>
ParsedResponse<TResponseResult> ServiceRequest::ParseResponse(std::string_view responseStr) {
    ParsedResponse<TResponseResult> out;
    boost::json::value doc;
    if (ReadFailure(responseStr, doc, out.error)) {
        out.isError = true;
        return out;
    }
    if constexpr (std::is_same_v<TResponseResult, std::string>) {
        out.result = ResultText(doc);
    } else {
        try {
            Service::Response<TResponseResult> response;
            engine::json::FromValueOverwrite(doc, response);
            out.result = std::move(response.result);
        } catch (const std::exception& e) {
            out.isError = true;
            out.error = Service::ServiceError(Service::ServiceError::Type::UnknowResponse, e.what(), "");
        }
    }
    return out;
}
