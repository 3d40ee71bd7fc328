#pragma once

#include "engine/net/HttpRequest.h"

#include <cstddef>
#include <filesystem>
#include <memory>

namespace engine::net {

/// HTTP(S) on libcurl's multi interface (in the browser: its fetch, on the page's own thread). Transfers run on a worker thread, so connecting and TLS
/// handshakes never stall a frame; outcomes wait until Poll() hands them to their callbacks on the
/// polling (main) thread. Certificates are always verified: the system's CAs plus an optional CA file.
class HttpClient final {
public:
    HttpClient();
    /// Cancels what is in flight without calling back, closes all connections, joins the worker.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The process-wide client, made on first use.
    static HttpClient& Shared();
    /// Destroys the process-wide client (quit, tests: frees keep-alive connections to a local server).
    static void ShutdownShared();
    /// Polls the process-wide client if it exists (the frame loop's hook).
    static void PollShared();

    /// Starts the request; it reads Queued now and calls back from a later Poll().
    void Send(std::shared_ptr<HttpRequest> request);
    /// Delivers the finished requests' outcomes, in completion order. A callback that throws is logged
    /// and the rest are still delivered. Call once per frame from the main thread.
    void Poll();

    /// Requests sent and not yet delivered by Poll().
    std::size_t Pending() const;

    /// An extra CA certificate file (PEM) trusted beside the system's, for a local server. Empty: none.
    /// Applies to requests sent afterwards.
    static void SetCaFile(std::filesystem::path file);
    static std::filesystem::path CaFile();

    /// Response bodies beyond this many bytes fail the request as Error instead of growing without end.
    static constexpr std::size_t kMaxResponseBytes = 32 * 1024 * 1024;

private:
    friend class HttpRequest;
    void RequestAbort(HttpRequest& request);
    /// Marks a request as sent by this client: Queued, with no outcome of an earlier send left on it.
    void MarkQueued(HttpRequest& request);
    /// Polls the shared client from the running frame loop (added again for each new Runtime).
    static void EnsureFrameHook();

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::net
