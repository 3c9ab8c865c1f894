#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "foundation/ServiceError.h"
#include "net/ServiceRequest.h"

namespace remoteservice_detail {
// Logs what a caller's callback threw; the queue carries on with the exchange.
void LogCallbackError(std::string_view which, int32_t handle, std::exception_ptr error);

template <class F>
void Guarded(std::string_view which, int32_t handle, F&& f) {
    try {
        f();
    } catch (...) {
        LogCallbackError(which, handle, std::current_exception());
    }
}
}  // namespace remoteservice_detail

// One entry of the request queue: the request body and the callbacks of one request.
class IRequestData {
public:
    using FailedCallback = std::function<void(int32_t, const Service::ServiceError&)>;

    virtual ~IRequestData() = default;
    virtual int32_t handle() const = 0;
    virtual const std::string& jsonData() const = 0;
    // Empty means the default game-server address.
    virtual const std::string& serverUrl() const = 0;
    virtual bool forceWait() const = 0;
    virtual const FailedCallback& failedCallback() const = 0;
    // Parses the decoded reply and calls the entry's callback; true (with `error` set) when the reply
    // counts as a failure of the request.
    virtual bool HandleResponse(const std::string& responseStr, Service::ServiceError& error) = 0;
    // Forgets both callbacks, so that a late call reaches nobody.
    virtual void Dispose() = 0;
};

// What every entry holds: the request and its two callbacks; SuccessArg is what a success hands over.
template <class SuccessArg>
class RequestDataBase : public IRequestData {
public:
    using SuccessCallback = std::function<void(int32_t, const SuccessArg&)>;

    int32_t handle() const override { return handle_; }
    void SetHandle(int32_t v) { handle_ = v; }
    const std::string& jsonData() const override { return jsonData_; }
    void SetJsonData(std::string v) { jsonData_ = std::move(v); }
    const std::string& serverUrl() const override { return serverUrl_; }
    void SetServerUrl(std::string v) { serverUrl_ = std::move(v); }
    bool forceWait() const override { return forceWait_; }
    void SetForceWait(bool v) { forceWait_ = v; }
    const SuccessCallback& successCallback() const { return successCallback_; }
    void SetSuccessCallback(SuccessCallback v) { successCallback_ = std::move(v); }
    const FailedCallback& failedCallback() const override { return failedCallback_; }
    void SetFailedCallback(FailedCallback v) { failedCallback_ = std::move(v); }

    void Dispose() override {
        successCallback_ = nullptr;
        failedCallback_ = nullptr;
    }

protected:
    void CallSuccess(const SuccessArg& result) {
        if (successCallback_)
            remoteservice_detail::Guarded("success", handle_, [&] { successCallback_(handle_, result); });
    }

    // The reply parsed into SuccessArg, handed to the callback it calls for.
    bool HandleParsedResponse(const std::string& responseStr, Service::ServiceError& error) {
        ParsedResponse<SuccessArg> parsed = ServiceRequest::ParseResponse<SuccessArg>(responseStr);
        if (parsed.isError) {
            if (failedCallback_) {
                remoteservice_detail::Guarded("failure", handle_,
                                              [&] { failedCallback_(handle_, parsed.error); });
            }
            error = parsed.error;
            return true;
        }
        error = Service::ServiceError();
        CallSuccess(parsed.result);
        return false;
    }

private:
    int32_t handle_ = 0;
    std::string jsonData_;
    std::string serverUrl_;
    bool forceWait_ = false;
    SuccessCallback successCallback_;
    FailedCallback failedCallback_;
};

// The entry of a typed request: the reply is parsed into TResult.
template <class TResult>
class RequestData : public RequestDataBase<TResult> {
public:
    bool isRawResponse() const { return false; }
    bool HandleResponse(const std::string& responseStr, Service::ServiceError& error) override {
        return this->HandleParsedResponse(responseStr, error);
    }
};

// A typed result together with the reply's "result" member as JSON text, for callers that must tell a
// member the reply left out from one it sent empty.
template <class TResult>
struct ResultWithText {
    TResult result{};
    std::string text;
};

// The entry of a typed request whose success also hears the result's text. An unreadable result is a
// failure of the request, as for RequestData.
template <class TResult>
class RequestDataWithText : public RequestDataBase<ResultWithText<TResult>> {
public:
    bool HandleResponse(const std::string& responseStr, Service::ServiceError& error) override {
        ParsedResponse<TResult> parsed = ServiceRequest::ParseResponse<TResult>(responseStr);
        if (parsed.isError) {
            if (this->failedCallback()) {
                remoteservice_detail::Guarded("failure", this->handle(),
                                              [&] { this->failedCallback()(this->handle(), parsed.error); });
            }
            error = parsed.error;
            return true;
        }
        error = Service::ServiceError();
        ResultWithText<TResult> both;
        both.result = std::move(parsed.result);
        both.text = ServiceRequest::ParseResponse<std::string>(responseStr).result;
        this->CallSuccess(both);
        return false;
    }
};

// The entry of the text-result forms the scripts use. A raw entry hands over the decoded reply as it
// came and never reports a failure of its reply; a parsed one hands over the reply's "result" as JSON.
class RequestDataStrResp : public RequestDataBase<std::string> {
public:
    explicit RequestDataStrResp(bool isRawResponse) : isRawResponse_(isRawResponse) {}

    bool isRawResponse() const { return isRawResponse_; }
    bool HandleResponse(const std::string& responseStr, Service::ServiceError& error) override;

private:
    bool isRawResponse_ = false;
};

// The request queue of the game-server client. Every request that fetches or changes player data goes
// through it: callers get a handle at once; the queue sends one request at a time, and only while no
// exchange at all is in flight; each reply or failure reaches the request's callbacks, then failures are
// recorded and routed to what the player sees. Nothing is retried.
//
// Like the exchange, its state belongs to the engine that runs; Init adds the pump to that engine's
// per-frame dispatcher.
class RemoteService {
public:
    using FailedCallback = IRequestData::FailedCallback;
    using TextCallback = std::function<void(int32_t, const std::string&)>;
    template <class TResult>
    using SuccessCallback = std::function<void(int32_t, const TResult&)>;

    static constexpr std::string_view dataErrorKey = "Data_Errors";
    static constexpr int32_t kPumpPriority = 1;
    // What a request dropped by ClearRequestQueue hears.
    static constexpr std::string_view kDroppedMessage = "request dropped";

    // Keeps the wait-panel and hint callbacks and adds the pump to the per-frame dispatcher (once).
    static void Init(std::function<void(bool)> setNetWaitingView,
                     std::function<void(const std::string&)> showHintMessage);

    template <class TResult>
    static int32_t RequestEnqueue(std::string jsonData, SuccessCallback<TResult> successCallback,
                                  FailedCallback failedCallback, bool forceWait) {
        return Place(std::nullopt, forceWait,
                     Typed<TResult>(jsonData, successCallback, failedCallback, forceWait));
    }
    // Throws std::out_of_range when `index` lies outside 0 to the queue's length; the handle is used up.
    template <class TResult>
    static int32_t RequestInsert(int32_t index, std::string jsonData,
                                 SuccessCallback<TResult> successCallback, FailedCallback failedCallback,
                                 bool forceWait) {
        return Place(index, forceWait, Typed<TResult>(jsonData, successCallback, failedCallback, forceWait));
    }
    // RequestEnqueue whose success also hears the result as JSON text.
    template <class TResult>
    static int32_t RequestEnqueueWithResultText(std::string jsonData,
                                                SuccessCallback<ResultWithText<TResult>> successCallback,
                                                FailedCallback failedCallback, bool forceWait) {
        return Place(std::nullopt, forceWait,
                     Typed<TResult, RequestDataWithText<TResult>>(jsonData, successCallback, failedCallback,
                                                                  forceWait));
    }
    static int32_t RequestEnqueueWithRawResp(std::string jsonData, TextCallback responseCallback,
                                             bool forceWait);
    static int32_t RequestEnqueueWithStrResp(std::string jsonData, TextCallback successCallback,
                                             FailedCallback failedCallback, bool forceWait,
                                             std::string serverUrl);
    static int32_t RequestInsertWithRawResp(int32_t index, std::string jsonData,
                                            TextCallback responseCallback, FailedCallback netErrorCallback,
                                            bool forceWait);
    static int32_t RequestInsertWithStrResp(int32_t index, std::string jsonData, TextCallback successCallback,
                                            FailedCallback failedCallback, bool forceWait);

    // Sends the head of the queue at once, whether or not an exchange is in flight.
    static void SendRequestManually();
    // Drops every request not yet sent; each hears a failure (-102, "request dropped") through its
    // failure callback. The wait panel is left as it is; the request in flight goes on.
    static void ClearRequestQueue();

    static void SetFlag(int32_t handle, int32_t flag);
    // True when a failed request carries every bit of `flag` (0: any flagged request failed).
    static bool HaveFailedRequest(int32_t flag);
    static void ClearFailedRequestHistory();
    static int32_t requestCount();
    // Requests queued and not yet sent.
    static int32_t queuedCount();
    // Run at the start of every pump step.
    static engine::Event<>& onPrepareProcessQueue();

    // The pump: one step per frame through the per-frame dispatcher.
    static void OnUpdate();

    // ---- error routing ----
    // The language key of the error's code, else "Data_Errors".
    static std::string ErrorLangkey(const Service::ServiceError& err);
    // What the player sees of a failed queued request; called while the request is still in flight.
    static void OpenErrorView(int32_t sendId, const Service::ServiceError& error);
    // An invalid token: no wait panel, no battle to resume, and the forced exit panel.
    static void MessageErrorAndCloseGame();
    static void QuitApp(int32_t detail);

    static void OnRequestResponse(int32_t sendId, const std::string& text);
    static void OnRequestError(int32_t sendId, const Service::ServiceError& error);

    struct State;
    static State& CurrentState();

private:
    using EntryFactory = std::function<std::shared_ptr<IRequestData>(int32_t handle)>;

    template <class TResult, class Entry = RequestData<TResult>>
    static EntryFactory Typed(std::string& jsonData, typename Entry::SuccessCallback& successCallback,
                              FailedCallback& failedCallback, bool forceWait) {
        return [&, forceWait](int32_t handle) {
            auto entry = std::make_shared<Entry>();
            entry->SetHandle(handle);
            entry->SetJsonData(std::move(jsonData));
            entry->SetForceWait(forceWait);
            entry->SetSuccessCallback(std::move(successCallback));
            entry->SetFailedCallback(std::move(failedCallback));
            return std::shared_ptr<IRequestData>(std::move(entry));
        };
    }
    static EntryFactory Text(bool raw, std::string& jsonData, TextCallback& successCallback,
                             FailedCallback& failedCallback, bool forceWait, std::string& serverUrl);
    // Shows the wait panel when asked, takes the next handle, and appends (no index) or inserts the entry
    // that `make` builds for it.
    static int32_t Place(std::optional<int32_t> index, bool forceWait, const EntryFactory& make);
    static void SendNextRequest();
    static void ShowWaitingView();
    static void TryCloseWaitingView();
    static bool HasForceWaitRequestInQueue();
    static void ShowBanNotice(const std::string& resultStr);
};
