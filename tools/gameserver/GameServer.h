#pragma once

// A small local game server: answers "/auth/login" like the real one, or with one of the failures the
// game must survive. HTTP or HTTPS, bound to loopback only. The tests run it in-process; main.cpp
// runs it stand-alone for play on this machine.

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace gameserver {

enum class Mode {
    Ok,                  ///< 200 with a valid login result
    ErrorStatusPlain,    ///< 500 with a body that is not JSON
    ErrorBodyFalse,      ///< 400 with a server error body whose result is false
    Empty200,            ///< 200 with an empty body
    NotJson200,          ///< 200 with a body that is not a login result
    Delay,               ///< waits (see SetDelay) before answering as Ok: past the client's time-outs
};

/// Mode by its command-line name ("ok", "error-status", "error-body", "empty", "not-json", "delay").
inline bool ParseMode(std::string_view name, Mode& out) {
    if (name == "ok") out = Mode::Ok;
    else if (name == "error-status") out = Mode::ErrorStatusPlain;
    else if (name == "error-body") out = Mode::ErrorBodyFalse;
    else if (name == "empty") out = Mode::Empty200;
    else if (name == "not-json") out = Mode::NotJson200;
    else if (name == "delay") out = Mode::Delay;
    else return false;
    return true;
}

inline bool IsLoopbackHost(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

class GameServer final {
public:
    /// Plain HTTP.
    GameServer() : _server(std::make_unique<httplib::Server>()) { Install(); }
    /// HTTPS with this certificate and key (PEM files).
    GameServer(const std::string& certFile, const std::string& keyFile)
        : _server(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), _https(true) {
        Install();
    }
    ~GameServer() { Stop(); }
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    /// Binds to `host` (loopback only) on `port` (0: any free one) and serves on a thread of its own.
    /// Returns the port, or -1 when it cannot bind or the host is not loopback.
    int Start(const std::string& host = "127.0.0.1", int port = 0) {
        if (!IsLoopbackHost(host) || !_server->is_valid()) return -1;
        _host = host;
        _port = port == 0 ? _server->bind_to_any_port(host) : (_server->bind_to_port(host, port) ? port : -1);
        if (_port < 0) return -1;
        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return _port;
    }

    void Stop() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) {
            _server->stop();
            _thread.join();
        }
    }

    void SetMode(Mode mode) { _mode = mode; }
    Mode GetMode() const { return _mode; }
    /// How long Delay mode waits before it answers.
    void SetDelay(std::chrono::milliseconds delay) { _delayMs = delay.count(); }
    /// Close every connection after one request (keeps a client's idle connections from delaying Stop).
    void SetNoKeepAlive() { _server->set_keep_alive_max_count(1); }

    int Port() const { return _port; }
    std::string BaseUrl() const {
        const std::string host = _host == "::1" ? "[::1]" : _host;
        return (_https ? "https://" : "http://") + host + ":" + std::to_string(_port);
    }

    /// The bodies of the login requests received so far, in arrival order.
    std::vector<std::string> Bodies() const {
        std::lock_guard lock(_mutex);
        return _bodies;
    }
    int RequestCount() const { return _requests.load(); }

private:
    void Install() {
        _server->Post("/auth/login", [this](const httplib::Request& req, httplib::Response& res) { Login(req, res); });
        // The web build's page calls from its own origin: answer the browser's CORS checks. Any origin may
        // ask, as of any public server; the login's reply carries nothing private.
        _server->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
        _server->Options("/auth/login", [](const httplib::Request&, httplib::Response& res) {
            res.status = 204;
            res.set_header("Access-Control-Allow-Methods", "POST, OPTIONS");
            res.set_header("Access-Control-Allow-Headers", "Content-Type");
            res.set_header("Access-Control-Max-Age", "600");
        });
        _server->set_keep_alive_timeout(2);
        // Small replies go out at once (no wait for the client's delayed ACK).
        _server->set_tcp_nodelay(true);
        // Each kept-alive connection holds a worker: enough of them for many clients in flight. The
        // server takes ownership of the queue it is handed.
        _server->new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kWorkers).release(); };
    }

    void Login(const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(_mutex);
            _bodies.push_back(req.body);
        }
        ++_requests;
        switch (_mode.load()) {
            case Mode::ErrorStatusPlain:
                res.status = 500;
                res.set_content("Internal failure: the login service is down", "text/plain");
                return;
            case Mode::ErrorBodyFalse:
                res.status = 400;
                res.set_content(R"({"result":false,"error":401,"error_name":"UnauthorizedError","error_message":"unknown device"})",
                                "application/json");
                return;
            case Mode::Empty200:
                res.status = 200;
                return;
            case Mode::NotJson200:
                res.status = 200;
                res.set_content("<html>maintenance</html>", "text/html");
                return;
            case Mode::Delay: {
                std::unique_lock lock(_mutex);
                _wake.wait_for(lock, std::chrono::milliseconds(_delayMs.load()), [this] { return _stopping; });
                break;
            }
            case Mode::Ok: break;
        }
        const auto body = nlohmann::json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body.contains("messageType") || body["messageType"] != 102) {
            res.status = 400;
            res.set_content(R"({"result":false,"error":99999,"error_name":"JsonParseFailed","error_message":"bad login"})",
                            "application/json");
            return;
        }
        nlohmann::ordered_json reply;
        reply["result"] = true;
        reply["messageIdx"] = body.value("messageIdx", 0);
        reply["error"] = 0;
        reply["data"] = {{"is_new", _requests.load() == 1}};
        res.status = 200;
        res.set_content(reply.dump(), "application/json");
    }

    static constexpr std::size_t kWorkers = 64;

    std::unique_ptr<httplib::Server> _server;
    bool _https = false;
    std::string _host;
    int _port = -1;
    std::thread _thread;
    std::atomic<Mode> _mode{Mode::Ok};
    std::atomic<long long> _delayMs{7000};
    std::atomic<int> _requests{0};
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::vector<std::string> _bodies;
};

}  // namespace gameserver
