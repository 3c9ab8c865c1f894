/*
 * Carries out web requests and local file reads with curl and hands the results back on the thread
 * that publishes them. SendWebRequest copies a request into a job; the worker thread transfers it
 * and puts it on a finished list; Publish takes that list, writes each result onto its request and
 * completes the operation. Completion runs inside PumpCompletions or WaitFor, not on the worker
 * thread. A mutex guards the lists both threads use, but the frame bookkeeping has no lock, so
 * sending and publishing must stay on one thread. Under fixed-frame delivery finished answers are
 * held back until the frame they are due in.
 */
#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

// What the worker fills in; copied onto the request on the main thread.
struct Job {
    // Keeps the request alive until its result has been applied, even when the caller has dropped
    // it.
    std::shared_ptr<WebRequest> request;
    // Copies, so the worker does not read the request's own fields. Curl reads the body in place
    // during a POST, so it must not change while the transfer runs.
    std::string url, method, body;
    std::map<std::string, std::string> headers;
    int32_t timeout = 0;
    int32_t idleTimeout = 0;
    // Shared with the request, so progress can be read while the response itself still belongs to
    // the worker.
    std::shared_ptr<std::atomic<uint64_t>> received;
    // Bytes moved either way, and when that last changed (the idle time-out's clock).
    curl_off_t moved = 0;
    std::chrono::steady_clock::time_point movedAt;
    // Set when CheckProgress ends the transfer. Curl reports that with the same code as an abort,
    // so the flag is what tells the two apart.
    bool stalled = false;
    // results
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string response;
    std::map<std::string, std::string> responseHeaders;
    bool aborted = false;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // The order the requests were sent in, for publishing answers due in one frame.
    uint64_t sequence = 0;
};

bool IsLocalFile(const std::string& url) {
    static constexpr char kScheme[] = "file://";
    if (url.size() < sizeof(kScheme) - 1) return false;
    for (size_t i = 0; i + 1 < sizeof(kScheme); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    return true;
}

// Curl may deliver a body in many pieces, so each is appended. Returning a count other than the
// one passed in would make curl fail the transfer.
size_t WriteBody(char* data, size_t size, size_t n, void* user) {
    Job* job = static_cast<Job*>(user);
    job->response.append(data, size * n);
    job->received->store(job->response.size(), std::memory_order_relaxed);
    return size * n;
}

// Ends a transfer on which no byte moved for the idle time-out (curl calls it at least once a second).
int CheckProgress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    Job* job = static_cast<Job*>(user);
    const auto now = std::chrono::steady_clock::now();
    // Movement in either direction restarts the clock, so a long upload is not taken for a stall.
    // With an idle time-out of 30 and the last byte at second 10, the first call at or after
    // second 40 ends the transfer.
    if (dlnow + ulnow != job->moved) {
        job->moved = dlnow + ulnow;
        job->movedAt = now;
        return 0;
    }
    if (now - job->movedAt < std::chrono::seconds(job->idleTimeout)) return 0;
    job->stalled = true;
    // A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK.
    return 1;
}

// Curl calls this once per header line. "Content-Length: 42\r\n" is stored as "content-length"
// with the value "42"; a status line such as "HTTP/1.1 200 OK" has no colon and is skipped. Only
// the first colon splits, so a value may hold an address with a port. A repeated name keeps its
// last value.
size_t WriteHeader(char* data, size_t size, size_t n, void* user) {
    std::string line(data, size * n);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::string value = line.substr(colon + 1);
        auto trim = [](std::string& s) {
            while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
            size_t i = 0;
            while (i < s.size() && s[i] == ' ') ++i;
            s.erase(0, i);
        };
        trim(name);
        trim(value);
        // GetResponseHeader lower-cases the name it is asked for, so the stored names must be
        // lower case as well.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        static_cast<Job*>(user)->responseHeaders[name] = value;
    }
    return size * n;
}

// The text is made from the number, not taken from the server's status line. Codes not listed here
// read "Error".
std::string StatusText(long status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "Error";
    }
}

// One worker thread drives every transfer through a curl multi handle.
class Worker {
public:
    static Worker& Get() {
        // Built at first use, which starts the thread, and destroyed at program exit, which joins
        // it.
        static Worker w;
        return w;
    }

    void Submit(std::unique_ptr<Job> job) {
        // A local file has no network to wait on: it is read here and now, and its completion is
        // published at the next frame like any reply. Left to the worker, how many frames a read took
        // would follow the machine's load, and so would every run that loads its settings this way.
        if (IsLocalFile(job->url) && job->method == "GET") {
            CURL* easy = curl_easy_init();
            job->easy = easy;
            SetOptions(*job);
            // Blocks the calling thread until the file is read. The easy handle is used on its own
            // here and never joins the multi handle, which the worker thread drives.
            const CURLcode code = curl_easy_perform(easy);
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &job->status);
            job->code = code;
            curl_easy_cleanup(easy);
            curl_slist_free_all(job->headerList);
            job->headerList = nullptr;
            job->easy = nullptr;
            {
                // The count goes up under the same lock as the push, because TakeFinished
                // subtracts one for each job it takes and the count is unsigned.
                std::lock_guard lock(mutex_);
                ++inFlight_;
                finished_.push_back(std::move(job));
            }
            finishedCv_.notify_all();
            return;
        }
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
            ++inFlight_;
        }
        // Ends the worker's poll early; otherwise the job could wait up to 100 ms to start. A
        // wakeup sent while no poll is running makes the next one return at once, so none is lost.
        curl_multi_wakeup(multi_);
    }

    // Only queues the wish; the worker ends the transfer, and the aborted result is published like
    // any other answer. The worker compares the pointer without reading through it, and a request
    // whose transfer has already ended matches nothing and keeps its result.
    void Abort(const WebRequest* request) {
        {
            std::lock_guard lock(mutex_);
            aborts_.push_back(request);
        }
        curl_multi_wakeup(multi_);
    }

    std::vector<std::unique_ptr<Job>> TakeFinished() {
        std::lock_guard lock(mutex_);
        std::vector<std::unique_ptr<Job>> out;
        out.swap(finished_);
        // A job counts as in flight from Submit until it is taken here, not merely until its
        // transfer ends.
        inFlight_ -= out.size();
        return out;
    }

    size_t InFlight() {
        std::lock_guard lock(mutex_);
        return inFlight_;
    }

    // Returns at once when something is already finished, else after an arrival or when the time
    // is up. It takes nothing; the caller still has to call TakeFinished.
    void WaitForFinished(std::chrono::milliseconds d) {
        std::unique_lock lock(mutex_);
        finishedCv_.wait_for(lock, d, [&] { return !finished_.empty(); });
    }

    uint64_t NextSequence() { return ++sequence_; }

private:
    Worker() {
        // The order matters: curl's global set-up precedes its other calls, and the multi handle
        // must exist before the thread that uses it starts.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }
    ~Worker() {
        stop_ = true;
        curl_multi_wakeup(multi_);
        // Once the thread has ended, active_ and the multi handle can be taken apart without a
        // lock. Transfers still running are dropped and their operations are not completed.
        if (thread_.joinable()) thread_.join();
        for (auto& [easy, job] : active_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(job->headerList);
        }
        curl_multi_cleanup(multi_);
    }

    // The options of a transfer on the job's easy handle.
    static void SetOptions(Job& job) {
        CURL* easy = job.easy;
        curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
        // Keeps curl from using signals for its time-outs, which a program with several threads
        // must not rely on.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
        // Curl keeps this raw address, so the job must not move in memory. Jobs live on the heap
        // and only their unique_ptr passes from list to list.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, WriteHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &job);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        // Zero leaves curl's default, which sets no limit on the whole transfer.
        if (job.timeout > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(job.timeout));
        if (job.idleTimeout > 0) {
            // The idle clock starts before the connection is made, so a connection that never
            // comes about counts as idle time too.
            job.movedAt = std::chrono::steady_clock::now();
            // Curl does not call the progress callback unless this is switched off.
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, CheckProgress);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &job);
        }
        if (job.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.data());
            // The size is given explicitly so that a body with zero bytes in it is sent whole.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        }
        // Without this, curl sends "Expect: 100-continue" for larger bodies and waits for the server.
        job.headerList = curl_slist_append(job.headerList, "Expect:");
        for (auto& [name, value] : job.headers)
            job.headerList = curl_slist_append(job.headerList, (name + ": " + value).c_str());
        // Curl does not copy the list, so it is freed only after the easy handle has been cleaned
        // up.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job.headerList);
    }

    void Start(std::unique_ptr<Job> job) {
        CURL* easy = curl_easy_init();
        job->easy = easy;
        SetOptions(*job);
        curl_multi_add_handle(multi_, easy);
        active_.emplace(easy, std::move(job));
    }

    // Ends a running transfer, whether it completed or was aborted, and passes the job to the
    // publishing side. The status is read before the handle is cleaned up, and the handle leaves
    // the multi handle before that too. A handle that is no longer active is ignored.
    void Finish(CURL* easy, CURLcode code, bool aborted) {
        auto it = active_.find(easy);
        if (it == active_.end()) return;
        std::unique_ptr<Job> job = std::move(it->second);
        active_.erase(it);
        curl_multi_remove_handle(multi_, easy);
        job->code = code;
        job->aborted = aborted;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &job->status);
        curl_easy_cleanup(easy);
        curl_slist_free_all(job->headerList);
        job->headerList = nullptr;
        job->easy = nullptr;
        {
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(job));
        }
        finishedCv_.notify_all();
    }

    void Run() {
        while (!stop_) {
            std::deque<std::unique_ptr<Job>> incoming;
            std::vector<const WebRequest*> aborts;
            {
                // The lists are swapped out so that the lock is not held while curl works, and
                // threads that submit or abort are not kept waiting.
                std::lock_guard lock(mutex_);
                incoming.swap(incoming_);
                aborts.swap(aborts_);
            }
            // New jobs start before aborts are handled, so a request aborted right after it was
            // sent is already in active_ and is found.
            for (auto& job : incoming) Start(std::move(job));
            for (const WebRequest* r : aborts) {
                for (auto& [easy, job] : active_) {
                    if (job->request.get() == r) {
                        Finish(easy, CURLE_ABORTED_BY_CALLBACK, true);
                        // Finish has erased the entry this loop stands on, so the loop must not go
                        // on to the next one.
                        break;
                    }
                }
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
                // Removing the handle makes the message invalid, so its handle and result are
                // passed by value before Finish does that.
                if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result, false);
            }
            // Sleeps until a socket is ready, a wakeup comes or 100 ms have passed.
            curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
        }
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    // Guards incoming_, aborts_, finished_ and inFlight_.
    std::mutex mutex_;
    std::condition_variable finishedCv_;
    std::deque<std::unique_ptr<Job>> incoming_;
    std::vector<const WebRequest*> aborts_;
    std::vector<std::unique_ptr<Job>> finished_;
    // Used by the worker thread alone, and by the destructor once that thread has ended, so it
    // needs no lock.
    std::map<CURL*, std::unique_ptr<Job>> active_;
    size_t inFlight_ = 0;
    std::atomic<uint64_t> sequence_{0};
};

// Publishes completions at the start of every frame of the engine that runs, and keeps that engine's
// fixed-frame delivery: the frame each request sent under it is due in, and the answers that came before
// their frame.
struct WebFrames {
    WebFrames() {
        Engine::Current().AddPhaseHook(
            Engine::Phase::FrameStart, [] { WebRequest::PumpCompletions(); }, -100);
    }

    struct Due {
        int64_t frame = 0;
        double waitLimit = 0.0;  // seconds the frame waits for the answer
        std::string url;
    };

    // Frames between sending a request and publishing its answer; 0 publishes answers as they
    // come.
    int32_t fixedFrames = 0;
    // Requests sent with a frame of their own and not yet published, by sequence.
    std::map<uint64_t, Due> due;
    // Answers taken from the worker and not yet published, by sequence.
    std::map<uint64_t, std::unique_ptr<Job>> held;
};

WebFrames& EnsureFrames(Engine& engine) { return engine.Extension<WebFrames>(); }

WebFrames* CurrentFrames() {
    Engine* e = Engine::CurrentOrNull();
    return e != nullptr ? e->FindExtension<WebFrames>() : nullptr;
}

}  // namespace

// Being nested gives it access to the request's private fields, which the free functions here do
// not have.
struct WebRequest::Internal {
    static void Apply(Job& job) {
        WebRequest& r = *job.request;
        r.responseCode_ = job.status;
        r.response_ = std::move(job.response);
        r.responseHeaders_ = std::move(job.responseHeaders);
        // Aborts and stalls are tested before the curl code, since both carry
        // CURLE_ABORTED_BY_CALLBACK and would otherwise get curl's general text.
        if (job.aborted) {
            r.result_ = WebRequestResult::ConnectionError;
            r.error_ = "Request aborted";
        } else if (job.stalled) {
            r.result_ = WebRequestResult::ConnectionError;
            r.error_ = "Request stalled: no data for " + std::to_string(job.idleTimeout) + " s";
        } else if (job.code == CURLE_OPERATION_TIMEDOUT) {
            r.result_ = WebRequestResult::ConnectionError;
            r.error_ = "Request timeout";
        } else if (job.code == CURLE_COULDNT_RESOLVE_HOST || job.code == CURLE_COULDNT_RESOLVE_PROXY) {
            r.result_ = WebRequestResult::ConnectionError;
            r.error_ = "Cannot resolve destination host";
        } else if (job.code == CURLE_COULDNT_CONNECT) {
            r.result_ = WebRequestResult::ConnectionError;
            r.error_ = "Cannot connect to destination host";
        } else if (job.code != CURLE_OK) {
            r.result_ = WebRequestResult::ConnectionError;
            r.error_ = curl_easy_strerror(job.code);
        } else if (job.status >= 400) {
            r.result_ = WebRequestResult::ProtocolError;
            r.error_ = "HTTP/1.1 " + std::to_string(job.status) + " " + StatusText(job.status);
        } else {
            r.result_ = WebRequestResult::Success;
        }
        // Comes last, because whoever waits on the operation reads the fields set above. When
        // nobody holds the operation any more, the result is still kept on the request.
        if (auto op = r.op_.lock()) op->Complete();
    }
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    auto r = std::shared_ptr<WebRequest>(new WebRequest());
    r->url_ = std::move(url);
    r->method_ = "GET";
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto r = std::shared_ptr<WebRequest>(new WebRequest());
    r->url_ = std::move(url);
    r->method_ = "POST";
    r->body_ = std::move(body);
    // With no type given, curl sends its own default for a POST,
    // application/x-www-form-urlencoded.
    if (!contentType.empty()) r->headers_["Content-Type"] = std::move(contentType);
    return r;
}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
    // A request is sent once. A further call returns the same operation, or a new one when the
    // first has been dropped, completed at once if the answer is already in.
    if (started_) {
        auto op = op_.lock();
        if (!op) {
            op = std::make_shared<WebRequestAsyncOperation>(shared_from_this());
            op_ = op;
            if (isDone()) op->Complete();
        }
        return op;
    }
    started_ = true;
    auto op = std::make_shared<WebRequestAsyncOperation>(shared_from_this());
    op_ = op;
    auto job = std::make_unique<Job>();
    job->sequence = Worker::Get().NextSequence();
    if (Engine* engine = Engine::CurrentOrNull()) {
        // Needed even without fixed-frame delivery, since creating the extension installs the hook
        // that publishes at each frame start. With no engine, answers wait for WaitFor or a direct
        // call of PumpCompletions.
        WebFrames& frames = EnsureFrames(*engine);
        // A local file is read at once; it has no reply to wait for.
        if (frames.fixedFrames > 0 && !IsLocalFile(url_))
            frames.due[job->sequence] = {engine->frame() + frames.fixedFrames,
                                         timeout_ > 0 ? timeout_ + 5.0 : kFixedDeliveryWaitLimit, url_};
    }
    job->request = shared_from_this();
    job->url = url_;
    job->method = method_;
    job->body = body_;
    job->headers = headers_;
    job->timeout = timeout_;
    job->idleTimeout = idleTimeout_;
    job->received = received_;
    Worker::Get().Submit(std::move(job));
    return op;
}

void WebRequest::Abort() {
    if (started_ && !isDone()) Worker::Get().Abort(this);
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    auto it = responseHeaders_.find(key);
    return it == responseHeaders_.end() ? std::string() : it->second;
}

namespace {

// Publishes what has come, in the order it came; under fixed-frame delivery (or while answers of it are
// still out) only what is due by frame `now`, in the order it was sent, after waiting for the due answers
// not there yet when `wait` is set.
void Publish(int64_t now, bool wait) {
    WebFrames* frames = CurrentFrames();
    // Turning fixed frames off does not end the ordered path at once: it stays in use until the
    // requests already due and the answers held are gone.
    if (frames == nullptr || (frames->fixedFrames == 0 && frames->due.empty() && frames->held.empty())) {
        for (auto& job : Worker::Get().TakeFinished()) WebRequest::Internal::Apply(*job);
        return;
    }
    auto take = [frames] {
        for (auto& job : Worker::Get().TakeFinished()) {
            const uint64_t sequence = job->sequence;
            // Keyed by sequence, so walking the map gives the sending order. If requests 5 and 6
            // are due together and 6 finishes first, 5 is still published first.
            frames->held.emplace(sequence, std::move(job));
        }
    };
    take();
    if (wait) {
        for (auto it = frames->due.begin(); it != frames->due.end();) {
            if (it->second.frame > now || frames->held.count(it->first) != 0) {
                ++it;
                continue;
            }
            // Each missing answer gets its own limit, counted from here and not from when it was
            // sent. Answers that arrive meanwhile are taken as well, so later entries may need no
            // wait.
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(it->second.waitLimit);
            while (frames->held.count(it->first) == 0 && std::chrono::steady_clock::now() < deadline) {
                Worker::Get().WaitForFinished(std::chrono::milliseconds(5));
                take();
            }
            if (frames->held.count(it->first) != 0) {
                ++it;
                continue;
            }
            // Past the limit the answer goes out of step rather than holding the run for ever.
            Debug::LogWarning("WebRequest: no answer from " + it->second.url + " within " +
                              std::to_string(static_cast<int32_t>(it->second.waitLimit)) +
                              " s of its frame; it is published whenever it comes");
            it = frames->due.erase(it);
        }
    }
    // Published after the sweep: an answer's callbacks may send the next request.
    std::vector<std::unique_ptr<Job>> ready;
    for (auto it = frames->held.begin(); it != frames->held.end();) {
        auto due = frames->due.find(it->first);
        // An answer without a due entry, such as a local file or one past its wait limit, is
        // published as soon as it is found here.
        if (due != frames->due.end() && due->second.frame > now) {
            ++it;
            continue;
        }
        if (due != frames->due.end()) frames->due.erase(due);
        ready.push_back(std::move(it->second));
        it = frames->held.erase(it);
    }
    for (auto& job : ready) WebRequest::Internal::Apply(*job);
}

}  // namespace

void WebRequest::PumpCompletions() {
    const Engine* engine = Engine::CurrentOrNull();
    Publish(engine != nullptr ? engine->frame() : std::numeric_limits<int64_t>::max(), true);
}

void WebRequest::SetFixedFrameDelivery(int32_t frames) {
    // Negative counts become 0. Requests already sent keep the frame they were given.
    EnsureFrames(Engine::Current()).fixedFrames = std::max(frames, 0);
}

int32_t WebRequest::FixedFrameDelivery() {
    const WebFrames* frames = CurrentFrames();
    return frames != nullptr ? frames->fixedFrames : 0;
}

// Publishing here also completes other requests that have come in, not just this one. Returns
// false for a null operation or when the time runs out; with 0 seconds it still publishes once
// before giving up.
bool WebRequest::WaitFor(const std::shared_ptr<WebRequestAsyncOperation>& op, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (op && !op->isDone()) {
        // Outside the frame loop there is no frame to wait for: whatever has come is published.
        Publish(std::numeric_limits<int64_t>::max(), false);
        if (op->isDone()) break;
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        Worker::Get().WaitForFinished(std::chrono::milliseconds(20));
    }
    return op != nullptr;
}

size_t WebRequest::InFlight() {
    const WebFrames* frames = CurrentFrames();
    // Held answers have left the worker's count but are not published yet, so they are added back:
    // of 3 requests with 1 held, the worker reports 2 and the sum is 3.
    return Worker::Get().InFlight() + (frames != nullptr ? frames->held.size() : 0);
}

}  // namespace engine
