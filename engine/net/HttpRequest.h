#pragma once

#include "engine/net/HttpResponse.h"
#include "engine/net/RequestState.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

class HttpClient;

enum class HttpMethod { Get, Post };

/// One HTTP exchange. Fill it in, hand it to HttpClient::Send, and read the outcome in the callback,
/// which runs on the thread that polls the client (the main thread). Do not change it after sending.
class HttpRequest final {
public:
    /// Runs once, after the request reached its final state. The response is null unless Finished.
    using Callback = std::function<void(HttpRequest&, const HttpResponse*)>;

    HttpRequest(HttpMethod method, std::string url, Callback onFinished = {});

    void AddHeader(std::string name, std::string value) { _headers.emplace_back(std::move(name), std::move(value)); }
    /// The body, sent as is (POST).
    void SetRawData(std::string body) { _body = std::move(body); }
    /// Seconds to establish the connection (TCP and TLS). 0 or less: the library default.
    void SetConnectTimeout(double seconds) { _connectTimeout = seconds; }
    /// Seconds for the whole exchange, connection included. 0 or less: no limit.
    void SetTimeout(double seconds) { _timeout = seconds; }
    /// Follow up to five redirects to http(s) addresses (off by default: a POST must reach its URL).
    void SetFollowRedirects(bool follow) { _followRedirects = follow; }
    /// Also allow file:// addresses (the URL reader uses it; server requests never do).
    void SetAllowFileScheme(bool allow) { _allowFile = allow; }

    /// Asks the client to cancel; the callback then runs with Aborted on a later poll.
    void Abort();

    HttpMethod Method() const { return _method; }
    const std::string& Url() const { return _url; }
    const std::string& RawData() const { return _body; }
    const std::vector<std::pair<std::string, std::string>>& Headers() const { return _headers; }
    RequestState State() const { return _state.load(); }
    bool IsDone() const;
    const HttpResponse* Response() const { return _response ? &*_response : nullptr; }
    /// The transfer's failure text (Error, time-outs, Aborted); empty otherwise. It may name the host.
    const std::string& ErrorText() const { return _errorText; }
    /// The kind of failure without addresses ("Couldn't connect to server"), for logs that must not
    /// show where the request went; empty when none.
    const std::string& ErrorSummary() const { return _errorSummary; }
    /// Seconds the exchange took, from hand-over to the final state.
    double Elapsed() const { return _elapsed; }

private:
    friend class HttpClient;

    HttpMethod _method;
    std::string _url;
    Callback _onFinished;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::string _body;
    double _connectTimeout = 0;
    double _timeout = 0;
    bool _followRedirects = false;
    bool _allowFile = false;

    // Written by the transfer thread before the final state, by the polling thread afterwards.
    std::atomic<RequestState> _state{RequestState::Initial};
    std::atomic<bool> _abortRequested{false};
    HttpClient* _client = nullptr;
    std::optional<HttpResponse> _response;
    std::string _errorText;
    std::string _errorSummary;
    double _elapsed = 0;
};

}  // namespace engine::net
