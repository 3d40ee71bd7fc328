#pragma once

// Helpers for tests that talk to servers on loopback.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

/// A folder of its own for this test process, removed at the end.
class TempFolder final {
public:
    explicit TempFolder(const std::string& name)
        : _path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// A self-signed certificate for 127.0.0.1 and localhost, made with the openssl tool.
struct TestCertificate {
    std::string certFile;
    std::string keyFile;
};

inline bool MakeTestCertificate(const std::filesystem::path& folder, TestCertificate& out) {
    out.certFile = (folder / "cert.pem").string();
    out.keyFile = (folder / "key.pem").string();
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=localhost"
        " -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout '" + out.keyFile + "' -out '" + out.certFile +
        "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(out.certFile);
}

/// A loopback port with nothing listening on it (connections are refused).
inline int UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

/// A listener that never accepts and whose queue is already full: new connections hang in the
/// handshake, which is how a connection time-out looks on loopback.
class FullBacklogListener final {
public:
    FullBacklogListener() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_fd, 0);
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // Fill the queue until a connection no longer completes at once.
        for (int i = 0; i < 8; ++i) {
            int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            int rc = ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            _fillers[_fillerCount++] = c;
            if (rc != 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                int err = 0;
                socklen_t el = sizeof err;
                ::getsockopt(c, SOL_SOCKET, SO_ERROR, &err, &el);
                fd_set w;
                FD_ZERO(&w);
                FD_SET(c, &w);
                timeval tv{0, 0};
                if (::select(c + 1, nullptr, &w, nullptr, &tv) == 0) break;  // still pending: queue full
            }
        }
    }
    ~FullBacklogListener() {
        for (int i = 0; i < _fillerCount; ++i) ::close(_fillers[i]);
        ::close(_fd);
    }
    int port() const { return _port; }

private:
    int _fd = -1;
    int _port = 0;
    int _fillers[8] = {};
    int _fillerCount = 0;
};

/// Calls `step` every millisecond until `done` holds or `limit` passes; true when it held.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
