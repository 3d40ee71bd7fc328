// brannoch_gameserver: the local game server for play and manual tests on this machine.
//   brannoch_gameserver --port 8080 [--mode ok|error-status|error-body|empty|not-json|delay] [--delay-ms 7000]
//                       [--cert cert.pem --key key.pem] [--host 127.0.0.1]
#include "tools/gameserver/GameServer.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>

namespace {
// The handler only sets this flag, since Stop locks a mutex and joins a thread, which a signal
// handler must not do. The loop in main polls it every 100 ms.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Brannoch local game server (loopback only)"};
    std::string host = "127.0.0.1", modeName = "ok", cert, key;
    int port = 8080;
    long delayMs = 7000;
    app.add_option("--host", host, "loopback address to bind (127.0.0.1, localhost or ::1)");
    app.add_option("--port", port, "port (0: any free one)");
    app.add_option("--mode", modeName, "ok, error-status, error-body, empty, not-json or delay");
    app.add_option("--delay-ms", delayMs, "how long delay mode waits");
    app.add_option("--cert", cert, "certificate (PEM) for HTTPS");
    app.add_option("--key", key, "private key (PEM) for HTTPS");
    CLI11_PARSE(app, argc, argv);

    gameserver::Mode mode;
    if (!gameserver::ParseMode(modeName, mode)) {
        std::fprintf(stderr, "unknown mode: %s\n", modeName.c_str());
        return 2;
    }
    if (!gameserver::IsLoopbackHost(host)) {
        std::fprintf(stderr, "refusing to bind %s: loopback only\n", host.c_str());
        return 2;
    }
    // The choice below looks at the certificate alone, so without this check a lone --key would
    // start plain HTTP.
    if (cert.empty() != key.empty()) {
        std::fprintf(stderr, "HTTPS needs both --cert and --key\n");
        return 2;
    }
    std::unique_ptr<gameserver::GameServer> server = cert.empty()
        ? std::make_unique<gameserver::GameServer>()
        : std::make_unique<gameserver::GameServer>(cert, key);
    // Set before Start, so that even the first request meets the chosen mode and delay.
    server->SetMode(mode);
    server->SetDelay(std::chrono::milliseconds(delayMs));
    // Also fails when the certificate or key did not load, not just when the port is taken.
    if (server->Start(host, port) < 0) {
        std::fprintf(stderr, "cannot serve on %s:%d\n", host.c_str(), port);
        return 1;
    }
    // BaseUrl holds the port really bound, so with --port 0 this line tells which one was picked.
    std::printf("serving %s (mode %s)\n", server->BaseUrl().c_str(), modeName.c_str());
    // Piped output is usually block-buffered, and the loop below would keep the address unseen.
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Wakes requests still waiting in delay mode, then joins the serving thread.
    server->Stop();
    return 0;
}
