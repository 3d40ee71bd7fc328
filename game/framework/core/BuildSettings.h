#pragma once

#include <filesystem>
#include <string>

namespace TrellFramework {

/// The settings of the build: the game server's base URL, the advert unit ids, the chat webhook URL,
/// and a CA file and reachability mode for local servers. Read from "config.json" in the asset folder;
/// command-line overrides win. None of the values is ever logged.
class BuildSettings final {
public:
    /// Reads the config file (once; later calls do nothing until Reset) and applies the CA file and
    /// reachability mode to the engine.
    static void Load();
    static void Reset();

    /// Base URL, scheme and host, no trailing slash; empty when none (or an unusable one) is configured.
    static std::string ServerUrl();
    static std::string RewardedAdUnitId();
    static std::string InterstitialAdUnitId();
    static std::string WebhookUrl();

    /// --server: replaces the configured base URL (empty: back to the file's).
    static void SetServerUrlOverride(std::string url);

    /// A base URL the client may use: http(s), a host, no user info, nothing after the host but an
    /// optional port or path prefix. The trailing slash is dropped.
    static std::string NormalizeServerUrl(std::string_view url);

    static constexpr std::string_view kFileName = "config.json";
};

}  // namespace TrellFramework
