/*
 * Runs HTTP transfers through libcurl on one worker thread and hands the results over on the
 * thread that calls Poll. Send wraps a request in a Transfer and queues it in incoming; the
 * worker's Run loop passes it to Start, which keeps it in active while curl drives it. Completed,
 * aborted and failed transfers alike go through Finish into done. Poll empties done, fills in each
 * HttpRequest and runs its callback, so nothing is delivered until Poll is called. One mutex
 * guards what both threads share, and Wake cuts the worker's wait short after a change.
 */
#include "engine/net/HttpClient.h"

// libcurl on the desktop; the browser build has its own transfers (HttpClientFetch.cpp).
#if !BRANNOCH_WEB

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <chrono>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace engine::net {
namespace {

using SteadyClock = std::chrono::steady_clock;

void GlobalInit() {
    // Several clients may be constructed, even on different threads; call_once makes curl's global
    // set-up run a single time before the first of them uses curl.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Fills in the reason when the status line had none, as with HTTP/2. A code not listed gives an
// empty view, so Message stays empty.
std::string_view StandardReason(int code) {
    switch (code) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return {};
    }
}

}  // namespace

// One transfer as the worker sees it. Everything here belongs to the worker until it is handed back.
struct Transfer {
    // Shared ownership keeps the request alive until delivery, even if the caller drops its own
    // pointer.
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string body;  // curl does not copy POST data: it must live as long as the transfer
    SteadyClock::time_point started;
    // Outcome
    RequestState state = RequestState::Error;
    // OnHeader and OnBody fill this while the transfer runs; Poll takes it only when haveResponse
    // is set.
    HttpResponse response;
    bool haveResponse = false;
    bool tooLarge = false;
    std::string errorText;
    std::string errorSummary;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle refers to the header list, so it goes first. A transfer that Complete
    // handled has already given up its handle; an aborted one still holds it here.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// The mutex covers incoming, done, stopping, pending and abortsWaiting. A Transfer stays at one
// heap address while its unique_ptr moves between the containers, which keeps the pointers given
// to curl valid.
struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::thread worker;

    mutable std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;  // sent, not yet picked up by the worker
    std::deque<std::unique_ptr<Transfer>> done;      // finished, waiting for Poll
    bool stopping = false;
    std::size_t pending = 0;                          // sent and not yet delivered
    bool abortsWaiting = false;

    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;  // worker only

    void Run();
    void Start(std::unique_ptr<Transfer> t);
    void Complete(CURL* easy, CURLcode code);
    void Finish(std::unique_ptr<Transfer> t);
    void SweepAborts();
    void Wake() { if (multi) curl_multi_wakeup(multi); }
};

namespace {

// Curl calls this for each piece of the body. A body of exactly kMaxResponseBytes is accepted; the
// piece that would exceed it is dropped whole, and tooLarge lets Complete tell this refusal from
// other write errors.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->response.DataAsText.size() + n > HttpClient::kMaxResponseBytes) {
        t->tooLarge = true;
        return 0;  // makes curl fail the transfer
    }
    t->response.DataAsText.append(data, n);
    return n;
}

// Receives one header line per call, not null-terminated. "HTTP/1.1 404 Not Found" leaves "Not
// Found" in Message; "HTTP/2 200 " leaves it empty for StandardReason to fill. Other headers are
// not kept, but their length must still be returned or curl fails the transfer.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        // A new status line (after a redirect or 100 Continue): forget the previous one.
        t->response = HttpResponse{};
        auto sp = line.find(' ');
        if (sp != std::string_view::npos) {
            auto rest = line.substr(sp + 1);
            auto sp2 = rest.find(' ');
            t->response.Message = sp2 == std::string_view::npos ? std::string() : std::string(rest.substr(sp2 + 1));
            while (!t->response.Message.empty() &&
                   (t->response.Message.back() == '\r' || t->response.Message.back() == '\n'))
                t->response.Message.pop_back();
        }
    }
    return n;
}

// Rounds to the nearest millisecond: 0.25 gives 250. Zero, negative values and anything under half
// a millisecond give 0, for which Start leaves curl's own default in place.
long Millis(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0L; }

}  // namespace

// Every early exit goes through Finish rather than dropping the transfer, so Poll still lowers
// pending and runs the callback.
void HttpClient::Impl::Start(std::unique_ptr<Transfer> t) {
    HttpRequest& r = *t->request;
    // Catches an abort made while the transfer was still in incoming, before any connection is
    // opened.
    if (r._abortRequested) {
        t->state = RequestState::Aborted;
        t->errorText = "aborted";
        Finish(std::move(t));
        return;
    }
    t->easy = curl_easy_init();
    if (!t->easy) {
        t->state = RequestState::Error;
        t->errorText = "curl_easy_init failed";
        Finish(std::move(t));
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Keeps curl from using signals for time-outs, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, r._allowFile ? "http,https,file" : "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    {
        // CAINFO replaces the bundle file; the system's hashed folder (CAPATH) stays trusted.
        const std::filesystem::path caFile = HttpClient::CaFile();
        if (!caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str());
    }
    if (r._followRedirects) {
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        // Redirects stay limited to http and https even when _allowFile permits a file: URL as the
        // starting address.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    if (long ms = Millis(r._connectTimeout)) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
    if (long ms = Millis(r._timeout)) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
    if (r._method == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Curl keeps only this pointer, and the explicit size lets the body contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    }
    for (const auto& [name, value] : r._headers)
        t->headers = curl_slist_append(t->headers, fmt::format("{}: {}", name, value).c_str());
    // No "Expect: 100-continue" round trip for our small bodies.
    if (r._method == HttpMethod::Post) t->headers = curl_slist_append(t->headers, "Expect:");
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    r._state = RequestState::Processing;
    if (CURLMcode mc = curl_multi_add_handle(multi, e); mc != CURLM_OK) {
        t->state = RequestState::Error;
        t->errorText = curl_multi_strerror(mc);
        Finish(std::move(t));
        return;
    }
    // Curl's callbacks run inside curl_multi_perform on this same thread, so none can fire before
    // the transfer is in active.
    active.emplace(e, std::move(t));
}

// Takes the transfer out of active and out of the multi handle before the easy handle is cleaned
// up, the order curl requires.
void HttpClient::Impl::Complete(CURL* easy, CURLcode code) {
    auto it = active.find(easy);
    if (it == active.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    active.erase(it);
    curl_multi_remove_handle(multi, easy);

    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        t->state = RequestState::Finished;
        t->haveResponse = true;
        t->response.StatusCode = static_cast<int>(status);
        // An HTTP error status is still a completed transfer: a 404 gives Finished with IsSuccess
        // false, not Error.
        t->response.IsSuccess = status >= 200 && status < 300;
        if (t->response.Message.empty()) t->response.Message = std::string(StandardReason(t->response.StatusCode));
        // file:// has no status line: a file that was read counts as 200.
        if (status == 0 && t->request->_allowFile && t->url.starts_with("file:")) {
            t->response.StatusCode = 200;
            t->response.IsSuccess = true;
            t->response.Message = "OK";
        }
    } else {
        // The buffer holds the specific message when curl wrote one; errorSummary keeps the
        // general text for the code.
        t->errorText = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
        t->errorSummary = curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT) {
            // Both time-outs give the same code; a connection that never completed tells them apart.
            curl_off_t connect = 0, appConnect = 0;
            curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connect);
            curl_easy_getinfo(easy, CURLINFO_APPCONNECT_TIME_T, &appConnect);
            const bool tls = t->url.starts_with("https:");
            // For https, a connection whose TLS handshake never finished also counts as a
            // connection time-out.
            t->state = (connect == 0 || (tls && appConnect == 0)) ? RequestState::ConnectionTimedOut
                                                                   : RequestState::TimedOut;
        } else if (code == CURLE_WRITE_ERROR && t->tooLarge) {
            t->state = RequestState::Error;
            t->errorText = fmt::format("response larger than {} bytes", HttpClient::kMaxResponseBytes);
            t->errorSummary = t->errorText;
        } else {
            t->state = RequestState::Error;
        }
        // Drops a partly received body; haveResponse is still false, so Poll leaves the request's
        // response alone.
        t->response = HttpResponse{};
    }
    curl_easy_cleanup(easy);
    t->easy = nullptr;
    Finish(std::move(t));
}

void HttpClient::Impl::Finish(std::unique_ptr<Transfer> t) {
    std::lock_guard lock(mutex);
    done.push_back(std::move(t));
}

// Looks at the flag of each active request, so one sweep serves any number of aborts.
void HttpClient::Impl::SweepAborts() {
    for (auto it = active.begin(); it != active.end();) {
        Transfer& t = *it->second;
        if (t.request->_abortRequested) {
            curl_multi_remove_handle(multi, it->first);
            std::unique_ptr<Transfer> owned = std::move(it->second);
            it = active.erase(it);
            owned->state = RequestState::Aborted;
            owned->errorText = "aborted";
            owned->response = HttpResponse{};
            Finish(std::move(owned));
        } else {
            ++it;
        }
    }
}

void HttpClient::Impl::Run() {
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> fresh;
        bool sweep = false;
        {
            std::lock_guard lock(mutex);
            // Leaves before taking incoming, so transfers not yet started remain there for the
            // destructor to release.
            if (stopping) break;
            fresh.swap(incoming);
            sweep = abortsWaiting;
            abortsWaiting = false;
        }
        // Runs without the lock, because Start may call Finish, which locks the same mutex.
        for (auto& t : fresh) Start(std::move(t));
        if (sweep) SweepAborts();

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        // Complete gets the handle and result by value, since removing the handle invalidates the
        // message.
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE) Complete(msg->easy_handle, msg->data.result);

        // Sleeps until a socket is ready, curl has a timer due, Wake is called or a second passes.
        // A wake-up sent just before this call makes it return at once, so a new request is not
        // left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: hand what is in flight back (the destructor marks it aborted, without calling back).
    for (auto& [easy, t] : active) {
        curl_multi_remove_handle(multi, easy);
        Finish(std::move(t));
    }
    active.clear();
}

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {
    GlobalInit();
    _impl->multi = curl_multi_init();
    if (!_impl->multi) {
        Log::Error("HttpClient: curl_multi_init failed; every request will fail");
        return;
    }
    _impl->worker = std::thread([impl = _impl.get()] { impl->Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(_impl->mutex);
        _impl->stopping = true;
    }
    _impl->Wake();
    // After the join no other thread touches the queues, so the rest runs without the lock. If
    // curl_multi_init failed there is no worker to join.
    if (_impl->worker.joinable()) _impl->worker.join();
    auto release = [](Transfer& t) {
        t.request->_client = nullptr;
        t.request->_state = RequestState::Aborted;
    };
    for (auto& t : _impl->incoming) release(*t);
    for (auto& t : _impl->done) release(*t);
    _impl->incoming.clear();
    // Aborted transfers in done may still own easy handles, so they are destroyed before the multi
    // handle.
    _impl->done.clear();
    if (_impl->multi) curl_multi_cleanup(_impl->multi);  // closes kept-alive connections
}

void HttpClient::Send(std::shared_ptr<HttpRequest> request) {
    if (!request) return;
    EnsureFrameHook();
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->url = request->_url;
    t->body = request->_body;
    t->started = SteadyClock::now();
    // Must come before the push: once the transfer is in incoming, the worker may already set the
    // state to Processing.
    MarkQueued(*request);
    {
        std::lock_guard lock(_impl->mutex);
        ++_impl->pending;
        if (!_impl->multi) {
            t->state = RequestState::Error;
            t->errorText = "HTTP client unavailable";
            // Even this failure is delivered by the next Poll, so the callback never runs inside
            // Send.
            _impl->done.push_back(std::move(t));
            return;
        }
        _impl->incoming.push_back(std::move(t));
    }
    _impl->Wake();
}

// The request's _abortRequested must be set before this call, as the worker clears abortsWaiting
// when it sweeps. A transfer already in done keeps its outcome.
void HttpClient::RequestAbort(HttpRequest&) {
    {
        std::lock_guard lock(_impl->mutex);
        _impl->abortsWaiting = true;
    }
    _impl->Wake();
}

void HttpClient::Poll() {
    std::deque<std::unique_ptr<Transfer>> finished;
    {
        std::lock_guard lock(_impl->mutex);
        // Swapping the queue out lets callbacks run unlocked, so they may call Send; anything
        // finished meanwhile waits for the next Poll.
        finished.swap(_impl->done);
        _impl->pending -= finished.size();
    }
    for (auto& t : finished) {
        HttpRequest& r = *t->request;
        r._client = nullptr;
        // Measured from Send to delivery, so it includes the time spent queued and waiting for
        // Poll.
        r._elapsed = std::chrono::duration<double>(SteadyClock::now() - t->started).count();
        r._errorText = std::move(t->errorText);
        r._errorSummary = t->errorSummary.empty() ? r._errorText : std::move(t->errorSummary);
        if (t->haveResponse) r._response = std::move(t->response);
        r._state = t->state;
        if (!r._onFinished) continue;
        // Move the callback out: it may own the request itself through its captures.
        HttpRequest::Callback callback = std::move(r._onFinished);
        // A throwing callback is logged and must not keep the remaining transfers from being
        // delivered.
        try {
            callback(r, r.Response());
        } catch (const std::exception& ex) {
            Log::Error(fmt::format("HttpClient: a completion threw: {}", ex.what()));
        } catch (...) {
            Log::Error("HttpClient: a completion threw");
        }
    }
}

// Counts transfers that are queued, running or waiting in done. Poll lowers it before running
// callbacks, so a callback no longer sees its own request counted.
std::size_t HttpClient::Pending() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->pending;
}

}  // namespace engine::net

#endif
