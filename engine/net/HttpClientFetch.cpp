/*
 * Carries out HTTP requests in the browser and hands their outcomes back from Poll(). Send wraps
 * the request in a Transfer, which Start gives to the browser and parks in active under its fetch
 * handle. Complete moves it to done once the browser answers; file reads and requests that fail to
 * start go to done directly. Poll then copies the outcome into the request and runs its callback,
 * so no callback runs from inside Send. The containers need no lock because all of this shares one
 * thread.
 */
#include "engine/net/HttpClient.h"

// The browser's transfers: emscripten's fetch, started and answered on the page's own thread, so no worker
// is needed. The desktop's libcurl client is HttpClient.cpp.
#if BRANNOCH_WEB

#include "engine/core/Log.h"

#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

namespace engine::net {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Owned by one unique_ptr that moves from Start to active to done, so the object's address stays
// put while the fetch points into it. The outcome gathers here and reaches the request only in
// Poll.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    SteadyClock::time_point started;
    std::string method, body;
    std::vector<std::string> headerText;  // the fetch keeps pointers into these until it ends
    std::vector<const char*> headers;
    emscripten_fetch_t* fetch = nullptr;
    // Starting as Error lets the early exits in Start set only errorText.
    RequestState state = RequestState::Error;
    HttpResponse response;
    bool haveResponse = false;
    std::string errorText;
};

int FromHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The path of a file:// address, its escapes undone.
std::string FilePath(std::string_view url) {
    // The caller must have checked the prefix, as Start does: removing more than the view holds is
    // undefined.
    url.remove_prefix(std::strlen("file://"));
    std::string out;
    for (std::size_t i = 0; i < url.size(); ++i) {
        // "%20" becomes 2 * 16 + 0 = 32, a space. A cut-off escape, such as "%4" at the end, is
        // copied unchanged.
        if (url[i] == '%' && i + 2 < url.size() && FromHex(url[i + 1]) >= 0 && FromHex(url[i + 2]) >= 0) {
            out += static_cast<char>(FromHex(url[i + 1]) * 16 + FromHex(url[i + 2]));
            i += 2;
        } else {
            out += url[i];
        }
    }
    return out;
}

}  // namespace

struct HttpClient::Impl {
    std::unordered_map<emscripten_fetch_t*, std::unique_ptr<Transfer>> active;
    std::deque<std::unique_ptr<Transfer>> done;  // finished, waiting for Poll

    void Start(std::unique_ptr<Transfer> t);
    void ReadFile(std::unique_ptr<Transfer> t);
    void Complete(emscripten_fetch_t* fetch, bool success);
};

void HttpClient::Impl::ReadFile(std::unique_ptr<Transfer> t) {
    // The packed files are in the page's memory: read them now, answer on the next poll as a transfer would.
    std::ifstream in(FilePath(t->request->Url()), std::ios::binary);
    if (!in) {
        t->state = RequestState::Error;
        // Leaves the path out because Poll also uses this text as the summary, which must not show
        // addresses.
        t->errorText = "Couldn't read a file";
    } else {
        t->response.DataAsText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        t->response.StatusCode = 200;
        t->response.IsSuccess = true;
        t->response.Message = "OK";
        t->haveResponse = true;
        t->state = RequestState::Finished;
    }
    done.push_back(std::move(t));
}

void HttpClient::Impl::Start(std::unique_ptr<Transfer> t) {
    HttpRequest& r = *t->request;
    if (r.Url().starts_with("file://")) {
        if (r._allowFile) return ReadFile(std::move(t));
        t->errorText = "file addresses are not allowed here";
        done.push_back(std::move(t));
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    t->method = r._method == HttpMethod::Post ? "POST" : "GET";
    std::strncpy(attr.requestMethod, t->method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser has one limit, for the whole exchange: the connection's own has no counterpart.
    attr.timeoutMSecs = r._timeout > 0 ? static_cast<unsigned long>(r._timeout * 1000.0 + 0.5) : 0;
    for (const auto& [name, value] : r._headers) {
        t->headerText.push_back(name);
        t->headerText.push_back(value);
    }
    // The pointers are taken only once headerText is full: growing it moves the strings, which can
    // leave earlier c_str() results dangling.
    for (const auto& text : t->headerText) t->headers.push_back(text.c_str());
    // The list runs name, value, name, value and ends at this null.
    t->headers.push_back(nullptr);
    attr.requestHeaders = t->headers.data();
    if (r._method == HttpMethod::Post) {
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    attr.userData = this;
    attr.onsuccess = [](emscripten_fetch_t* f) { static_cast<Impl*>(f->userData)->Complete(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { static_cast<Impl*>(f->userData)->Complete(f, false); };
    r._state = RequestState::Processing;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, r.Url().c_str());
    if (!fetch) {
        t->errorText = "the browser refused the request";
        done.push_back(std::move(t));
        return;
    }
    t->fetch = fetch;
    active.emplace(fetch, std::move(t));
}

void HttpClient::Impl::Complete(emscripten_fetch_t* fetch, bool success) {
    auto it = active.find(fetch);
    if (it == active.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    active.erase(it);
    // A 404 lands here as Finished with IsSuccess false, even when it comes through onerror;
    // status 0 means that no answer came.
    if (fetch->status > 0) {
        // Any status the server sent is an answer; only 2xx is a success.
        t->state = RequestState::Finished;
        t->haveResponse = true;
        t->response.StatusCode = fetch->status;
        t->response.IsSuccess = success && fetch->status >= 200 && fetch->status < 300;
        t->response.Message = fetch->statusText;
        if (fetch->numBytes > kMaxResponseBytes) {
            t->state = RequestState::Error;
            // Keeps Poll from handing over the response, so the callback gets null. A body of
            // exactly 33554432 bytes still passes.
            t->haveResponse = false;
            t->errorText = fmt::format("response larger than {} bytes", kMaxResponseBytes);
        } else if (fetch->data) {
            t->response.DataAsText.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
    } else {
        // The browser tells no more than this: no connection, refused by CORS, or out of time.
        const bool late = t->request->_timeout > 0 &&
                          std::chrono::duration<double>(SteadyClock::now() - t->started).count() >= t->request->_timeout;
        // With a time-out of 5, a failure 5.2 seconds after Send counts as TimedOut, one after 1
        // second as Error.
        t->state = late ? RequestState::TimedOut : RequestState::Error;
        t->errorText = late ? "Timeout was reached" : "Couldn't connect to server";
    }
    t->fetch = nullptr;
    // Closing frees the handle and its data, so it waits until the body has been copied.
    emscripten_fetch_close(fetch);
    done.push_back(std::move(t));
}

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
    // Cancels what is in flight: closing a fetch aborts it, and it calls nothing back afterwards.
    for (auto& [fetch, t] : _impl->active) {
        emscripten_fetch_close(fetch);
        t->request->_client = nullptr;
        t->request->_state = RequestState::Aborted;
    }
    // Outcomes not yet delivered are dropped without a callback. A request can outlive the client,
    // so it must not keep a pointer to it.
    for (auto& t : _impl->done) {
        t->request->_client = nullptr;
        t->request->_state = RequestState::Aborted;
    }
}

void HttpClient::Send(std::shared_ptr<HttpRequest> request) {
    if (!request) return;
    EnsureFrameHook();
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->body = request->_body;
    t->started = SteadyClock::now();
    // Must come before Start, which may set Processing; the other way round, Queued would
    // overwrite it.
    MarkQueued(*request);
    _impl->Start(std::move(t));
}

void HttpClient::RequestAbort(HttpRequest& request) {
    for (auto it = _impl->active.begin(); it != _impl->active.end(); ++it) {
        if (it->second->request.get() != &request) continue;
        std::unique_ptr<Transfer> t = std::move(it->second);
        emscripten_fetch_close(it->first);
        _impl->active.erase(it);
        t->state = RequestState::Aborted;
        t->errorText = "aborted";
        _impl->done.push_back(std::move(t));
        return;
    }
}

void HttpClient::Poll() {
    std::deque<std::unique_ptr<Transfer>> finished;
    // A callback may call Send, which can push to done at once. Swapping first keeps the loop's
    // deque unchanged and leaves the new outcome to the next Poll.
    finished.swap(_impl->done);
    for (auto& t : finished) {
        HttpRequest& r = *t->request;
        r._client = nullptr;
        r._elapsed = std::chrono::duration<double>(SteadyClock::now() - t->started).count();
        r._errorText = std::move(t->errorText);
        r._errorSummary = r._errorText;
        if (t->haveResponse) r._response = std::move(t->response);
        // Set after the response and texts, so a request that reports IsDone() already holds its
        // outcome.
        r._state = t->state;
        if (!r._onFinished) continue;
        // Moved out so that it runs once; sending the same request again would call nothing back.
        HttpRequest::Callback callback = std::move(r._onFinished);
        try {
            callback(r, r.Response());
        } catch (const std::exception& ex) {
            Log::Error(fmt::format("HttpClient: a completion threw: {}", ex.what()));
        } catch (...) {
            Log::Error("HttpClient: a completion threw");
        }
    }
}

// During Poll, the batch being delivered is no longer counted.
std::size_t HttpClient::Pending() const { return _impl->active.size() + _impl->done.size(); }

}  // namespace engine::net

#endif
