/*
 * Queues requests, sends them through ServiceRequest and carries each answer back to the entry
 * that waits for it. Place gives an entry its handle and puts it in requestQueue; the per-frame
 * pump calls SendNextRequest, which moves the head into requestDic under its send id.
 * OnRequestResponse or OnRequestError finds it there, runs its callbacks, records and routes a
 * failure, and erases it last. Handles name requests to callers and key failedDic and flagDic,
 * while send ids key requestDic alone. Callbacks run inside Guarded, so a throwing one is logged
 * and the bookkeeping after it still happens.
 */
#include "net/RemoteService.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/text/Format.h"
#include "foundation/ExceptionText.h"
#include "foundation/GlobalEventDetector.h"
#include "foundation/QuarnConsole.h"
#include "net/RemoteServiceState.h"
#include "net/ServiceRequest.h"

using Service::ServiceError;

namespace {
constexpr std::string_view kTag = "net";
}  // namespace

// Handle 0 in this message means the wait panel callback, which belongs to no single request.
void remoteservice_detail::LogCallbackError(std::string_view which, int32_t handle,
                                            std::exception_ptr error) {
    QuarnConsole::LogError(kTag, "the " + std::string(which) + " callback of request " +
                                     std::to_string(handle) + " failed: " + DescribeException(error));
}

RemoteService::State& RemoteService::CurrentState() {
    // With no engine running, a process-wide state stands in. The two are separate: what is queued
    // or subscribed there is not carried over to an engine that starts later.
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) return e->Extension<State>();
    static State idle;
    return idle;
}

// ---- entries ----

bool RequestDataStrResp::HandleResponse(const std::string& responseStr, Service::ServiceError& error) {
    // A raw entry treats whatever reply came as a success, even one that reports a server error,
    // so such a reply reaches neither failedDic nor OpenErrorView.
    if (!isRawResponse_) return HandleParsedResponse(responseStr, error);
    error = ServiceError();
    CallSuccess(responseStr);
    return false;
}

// ---- queue ----

void RemoteService::Init(std::function<void(bool)> setNetWaitingView,
                         std::function<void(const std::string&)> showHintMessage) {
    // A second Init replaces both callbacks and leaves queued requests, handles and flags as they
    // are.
    State& s = CurrentState();
    s.setNetWaitingView = std::move(setNetWaitingView);
    s.showHintMessage = std::move(showHintMessage);
    // Init twice must not pump twice a frame.
    const GlobalEventDetector::Action pump(&RemoteService::OnUpdate);
    // The removal has to precede the add; the other way round it would take out the pump just
    // registered.
    GlobalEventDetector::RemoveOnUpdate(pump);
    GlobalEventDetector::AddOnUpdate(pump, kPumpPriority);
}

// The returned factory holds references to the caller's strings and callbacks and moves out of
// them. It must therefore run at most once, and before the calling method returns; Place does
// both. The two bools are copied because they are parameters of Text itself and are gone once it
// returns.
RemoteService::EntryFactory RemoteService::Text(bool raw, std::string& jsonData,
                                                TextCallback& successCallback, FailedCallback& failedCallback,
                                                bool forceWait, std::string& serverUrl) {
    return [&, raw, forceWait](int32_t handle) {
        auto entry = std::make_shared<RequestDataStrResp>(raw);
        entry->SetHandle(handle);
        entry->SetJsonData(std::move(jsonData));
        entry->SetServerUrl(std::move(serverUrl));
        entry->SetForceWait(forceWait);
        entry->SetSuccessCallback(std::move(successCallback));
        entry->SetFailedCallback(std::move(failedCallback));
        return std::shared_ptr<IRequestData>(std::move(entry));
    };
}

int32_t RemoteService::Place(std::optional<int32_t> index, bool forceWait, const EntryFactory& make) {
    if (forceWait) ShowWaitingView();
    State& s = CurrentState();
    // The handle is taken before the index is checked. If the last handle was 7, a refused insert
    // uses up 8 and the next request gets 9.
    const int32_t handle = ++s.requestHandle;
    std::shared_ptr<IRequestData> entry = make(handle);
    if (!index) {
        s.requestQueue.push_back(std::move(entry));
        return handle;
    }
    // An index equal to the length is allowed and appends. With three requests queued, 0 to 3
    // pass, while -1 and 4 throw.
    if (*index < 0 || static_cast<size_t>(*index) > s.requestQueue.size()) {
        throw std::out_of_range("index " + std::to_string(*index) + " lies outside the request queue (0 to " +
                                std::to_string(s.requestQueue.size()) + ")");
    }
    // Index 0 makes the entry the next to be sent. It does not overtake a request in flight, which
    // has already left the queue.
    s.requestQueue.insert(s.requestQueue.begin() + *index, std::move(entry));
    return handle;
}

int32_t RemoteService::RequestEnqueueWithRawResp(std::string jsonData, TextCallback responseCallback,
                                                 bool forceWait) {
    // Text binds to non-const references, so the unused failure callback and address need named
    // variables that live until Place returns. Without a failure callback, a network error on this
    // request shows only in the failure history and the error routing.
    FailedCallback none;
    std::string url;
    return Place(std::nullopt, forceWait, Text(true, jsonData, responseCallback, none, forceWait, url));
}

int32_t RemoteService::RequestEnqueueWithStrResp(std::string jsonData, TextCallback successCallback,
                                                 FailedCallback failedCallback, bool forceWait,
                                                 std::string serverUrl) {
    return Place(std::nullopt, forceWait,
                 Text(false, jsonData, successCallback, failedCallback, forceWait, serverUrl));
}

int32_t RemoteService::RequestInsertWithRawResp(int32_t index, std::string jsonData,
                                                TextCallback responseCallback,
                                                FailedCallback netErrorCallback, bool forceWait) {
    std::string url;
    // For a raw entry the failure callback runs on a failed exchange or when the queue is cleared,
    // not for an error inside the reply.
    return Place(index, forceWait, Text(true, jsonData, responseCallback, netErrorCallback, forceWait, url));
}

int32_t RemoteService::RequestInsertWithStrResp(int32_t index, std::string jsonData,
                                                TextCallback successCallback, FailedCallback failedCallback,
                                                bool forceWait) {
    std::string url;
    return Place(index, forceWait, Text(false, jsonData, successCallback, failedCallback, forceWait, url));
}

void RemoteService::OnUpdate() {
    State& s = CurrentState();
    // Handlers run before the sending test, so a request they queue on an idle frame can go out in
    // that same frame.
    if (s.onPrepareProcessQueue.Count() > 0) s.onPrepareProcessQueue.Invoke();
    if (!ServiceRequest::isSending()) SendNextRequest();
}

// Skips the isSending test and the prepare event. Several entries can then wait in requestDic at
// once, which is why replies are matched by send id and not by order.
void RemoteService::SendRequestManually() { SendNextRequest(); }

void RemoteService::SendNextRequest() {
    State& s = CurrentState();
    if (s.requestQueue.empty()) return;
    // The copy of the pointer keeps the entry alive through the send even if the queue is changed
    // meanwhile.
    std::shared_ptr<IRequestData> head = s.requestQueue.front();
    const int32_t sendId =
        head->serverUrl().empty()
            ? ServiceRequest::SendWithRawResp(head->jsonData(), &RemoteService::OnRequestResponse,
                                              &RemoteService::OnRequestError)
            : ServiceRequest::SendWithRawResp(head->serverUrl(), head->jsonData(),
                                              &RemoteService::OnRequestResponse,
                                              &RemoteService::OnRequestError);
    // Not sent (no engine): the request stays at the head for a later try.
    if (sendId < 0) return;
    // A reply is matched through this record, which can be made only once the send has returned
    // its id.
    s.requestDic[sendId] = head;
    // The front is compared again in case the queue changed during the send; an unchecked pop
    // could discard a different request or hit an empty deque.
    if (!s.requestQueue.empty() && s.requestQueue.front() == head) s.requestQueue.pop_front();
}

void RemoteService::OnRequestResponse(int32_t sendId, const std::string& text) {
    State& s = CurrentState();
    auto it = s.requestDic.find(sendId);
    if (it == s.requestDic.end()) {
        QuarnConsole::LogError(
            kTag, "a reply arrived for send " + std::to_string(sendId) + ", which no request awaits");
        return;
    }
    // Holding the entry here keeps it and its callbacks alive while they run, whatever they do to
    // the map.
    std::shared_ptr<IRequestData> entry = it->second;
    ServiceError error;
    const bool failed = entry->HandleResponse(text, error);
    // Comes after the callbacks, so a forced-wait request queued by one of them keeps the panel
    // open without a flicker.
    TryCloseWaitingView();
    if (failed) {
        // The key alone marks the failure; the value 1 is not read by HaveFailedRequest.
        s.failedDic[entry->handle()] = 1;
        remoteservice_detail::Guarded("error routing", entry->handle(),
                                      [&] { OpenErrorView(sendId, error); });
    }
    entry->Dispose();
    // Erased last because OpenErrorView looks the entry up by send id to read forceWait. Erasing
    // by key avoids relying on an iterator taken before the callbacks ran.
    s.requestDic.erase(sendId);
}

void RemoteService::OnRequestError(int32_t sendId, const ServiceError& error) {
    State& s = CurrentState();
    auto it = s.requestDic.find(sendId);
    if (it == s.requestDic.end()) {
        QuarnConsole::LogError(
            kTag, "a failure arrived for send " + std::to_string(sendId) + ", which no request awaits");
        return;
    }
    std::shared_ptr<IRequestData> entry = it->second;
    // The callback runs before the failure is recorded, so it can still set a flag on its handle,
    // but HaveFailedRequest does not yet count this request.
    if (const FailedCallback& callback = entry->failedCallback()) {
        remoteservice_detail::Guarded("failure", entry->handle(), [&] { callback(entry->handle(), error); });
    }
    s.failedDic[entry->handle()] = 1;
    TryCloseWaitingView();
    remoteservice_detail::Guarded("error routing", entry->handle(), [&] { OpenErrorView(sendId, error); });
    entry->Dispose();
    s.requestDic.erase(sendId);
}

void RemoteService::ClearRequestQueue() {
    State& s = CurrentState();
    // Taken out first: a failure callback that queues again queues into the fresh list.
    std::deque<std::shared_ptr<IRequestData>> dropped;
    dropped.swap(s.requestQueue);
    // Dropped requests hear this error through their callback only: they are not entered in
    // failedDic and open no error view.
    const ServiceError error(ServiceError::Type::NetError, std::string(kDroppedMessage), "");
    for (const std::shared_ptr<IRequestData>& entry : dropped) {
        if (const FailedCallback& callback = entry->failedCallback()) {
            remoteservice_detail::Guarded("failure", entry->handle(),
                                          [&] { callback(entry->handle(), error); });
        } else {
            // Nobody hears of this one (a raw entry, or queued without a failure path): leave a trace.
            const std::optional<std::string> opType = ServiceRequest::ParseOpType(entry->jsonData());
            engine::Debug::LogWarning(engine::Format("Request {0} ({1}) dropped from the queue",
                                                     entry->handle(), opType.value_or("no opType")));
        }
        entry->Dispose();
    }
}

void RemoteService::ShowWaitingView() {
    State& s = CurrentState();
    if (s.waitingViewVisible) return;
    // Set before the callback runs, so a forced-wait request queued from inside it returns early
    // above and does not call it again.
    s.waitingViewVisible = true;
    if (s.setNetWaitingView)
        remoteservice_detail::Guarded("wait panel", 0, [&] { s.setNetWaitingView(true); });
}

void RemoteService::TryCloseWaitingView() {
    // Only unsent entries count. With forced requests A in flight and B queued, A's reply leaves
    // the panel open and B's reply closes it.
    if (HasForceWaitRequestInQueue()) return;
    State& s = CurrentState();
    // Runs whether or not the panel was shown, so the callback has to accept false repeatedly.
    if (s.setNetWaitingView)
        remoteservice_detail::Guarded("wait panel", 0, [&] { s.setNetWaitingView(false); });
    s.waitingViewVisible = false;
}

bool RemoteService::HasForceWaitRequestInQueue() {
    for (const std::shared_ptr<IRequestData>& entry : CurrentState().requestQueue) {
        if (entry->forceWait()) return true;
    }
    return false;
}

void RemoteService::SetFlag(int32_t handle, int32_t flag) {
    State& s = CurrentState();
    auto it = s.flagDic.find(handle);
    // Bits add up over calls: flag 1 and then flag 4 on one handle leave 5.
    s.flagDic[handle] = (it == s.flagDic.end() ? 0 : it->second) | flag;
}

bool RemoteService::HaveFailedRequest(int32_t flag) {
    State& s = CurrentState();
    for (const auto& [handle, failed] : s.failedDic) {
        auto it = s.flagDic.find(handle);
        const int32_t bits = it == s.flagDic.end() ? 0 : it->second;
        // With bits 5, flag 4 matches, but flag 6 does not, since 5 & 6 is 4. The test for bits
        // above 0 keeps unflagged failures out even when flag is 0.
        if (bits > 0 && (bits & flag) == flag) return true;
    }
    return false;
}

// Flags survive this call, so a request flagged earlier that fails later is still found by its
// bits.
void RemoteService::ClearFailedRequestHistory() { CurrentState().failedDic.clear(); }

// Counts requests sent and not yet finished, including one whose callbacks are running now, since
// the erase comes last.
int32_t RemoteService::requestCount() { return static_cast<int32_t>(CurrentState().requestDic.size()); }

int32_t RemoteService::queuedCount() { return static_cast<int32_t>(CurrentState().requestQueue.size()); }

// The reference belongs to the state current at the time of the call; a handler added through it
// is not heard under another engine.
engine::Event<>& RemoteService::onPrepareProcessQueue() { return CurrentState().onPrepareProcessQueue; }
