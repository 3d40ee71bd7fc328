/*
 * Reads the build's settings from one JSON file on first use and hands out copies of them. Each
 * getter takes the mutex and then calls LoadLocked, so no explicit Load is needed before asking
 * for a value. The CA file and the reachability mode are not kept here but pushed into the engine
 * during that load, so they take effect only once something has triggered it. A server override is
 * stored apart from the file's value and can be set before or after loading.
 */
#include "game/framework/core/BuildSettings.h"
#include "engine/io/JsonText.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>

namespace TrellFramework {
namespace {

struct Settings {
    bool loaded = false;
    std::string serverUrl;
    // Unset means the file's URL applies; set but empty means an unusable override was given and
    // there is no server.
    std::optional<std::string> serverOverride;
    std::string rewardedAdUnitId;
    std::string interstitialAdUnitId;
    std::string webhookUrl;
};

std::mutex gMutex;
Settings gSettings;

// Missing, null and wrongly typed members all come back as an empty string; only the wrong type is
// logged, by key and without its value.
std::string ReadString(const nlohmann::json& j, const char* key, const std::filesystem::path& file) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) {
        engine::Log::Error(fmt::format("{}: member \"{}\" is not a string; ignored", file.string(), key));
        return {};
    }
    return it->get<std::string>();
}

// The caller must hold gMutex. The mutex is not recursive, so calling one of the public getters
// from here would deadlock.
void LoadLocked() {
    if (gSettings.loaded) return;
    // Set before reading, so a missing or broken file is tried and reported once and not on every
    // getter call.
    gSettings.loaded = true;
    const auto file = engine::Paths::AssetPath() / std::string(BuildSettings::kFileName);
    const auto text = engine::io::ReadFile(file);
    if (!text) {
        engine::Log::Warning(fmt::format("{} not found: no game server, adverts or webhook configured", file.string()));
        return;
    }
    // Text that fails to parse becomes a null value, which then takes the same error path as valid
    // JSON that is not an object.
    const auto j = engine::io::ParseJson(*text).value_or(nlohmann::json());
    if (!j.is_object()) {
        engine::Log::Error(fmt::format("{} is not a JSON object; using no settings", file.string()));
        return;
    }
    const std::string server = ReadString(j, "serverUrl", file);
    gSettings.serverUrl = BuildSettings::NormalizeServerUrl(server);
    // An absent URL is a normal setup; only one that was given and refused is an error.
    if (!server.empty() && gSettings.serverUrl.empty())
        engine::Log::Error(fmt::format("{}: member \"serverUrl\" is not an http(s) base URL; ignored", file.string()));
    gSettings.rewardedAdUnitId = ReadString(j, "adUnitIdRewarded", file);
    gSettings.interstitialAdUnitId = ReadString(j, "adUnitIdInterstitial", file);
    gSettings.webhookUrl = ReadString(j, "webhookUrl", file);

    const std::string ca = ReadString(j, "serverCaFile", file);
    if (!ca.empty()) {
        std::filesystem::path caPath(ca);
        // A relative path is taken from the asset folder, not from the working directory.
        if (caPath.is_relative()) caPath = engine::Paths::AssetPath() / caPath;
        engine::net::HttpClient::SetCaFile(caPath);
    }
    const std::string mode = ReadString(j, "reachability", file);
    using Mode = engine::net::Reachability::Mode;
    // An empty mode or "auto" leaves the engine's mode untouched.
    if (mode == "offline") engine::net::Reachability::SetMode(Mode::ForceOffline);
    else if (mode == "online") engine::net::Reachability::SetMode(Mode::ForceOnline);
    else if (!mode.empty() && mode != "auto")
        engine::Log::Error(fmt::format("{}: member \"reachability\" must be auto, offline or online", file.string()));
}

}  // namespace

void BuildSettings::Load() {
    std::lock_guard lock(gMutex);
    LoadLocked();
}

void BuildSettings::Reset() {
    std::lock_guard lock(gMutex);
    // Also drops the override, and lets the next getter read the file again. The CA file and mode
    // already given to the engine stay as they are.
    gSettings = Settings{};
}

std::string BuildSettings::ServerUrl() {
    std::lock_guard lock(gMutex);
    LoadLocked();
    return gSettings.serverOverride ? *gSettings.serverOverride : gSettings.serverUrl;
}

std::string BuildSettings::RewardedAdUnitId() {
    std::lock_guard lock(gMutex);
    LoadLocked();
    return gSettings.rewardedAdUnitId;
}

std::string BuildSettings::InterstitialAdUnitId() {
    std::lock_guard lock(gMutex);
    LoadLocked();
    return gSettings.interstitialAdUnitId;
}

std::string BuildSettings::WebhookUrl() {
    std::lock_guard lock(gMutex);
    LoadLocked();
    return gSettings.webhookUrl;
}

void BuildSettings::SetServerUrlOverride(std::string url) {
    std::lock_guard lock(gMutex);
    if (url.empty()) {
        gSettings.serverOverride.reset();
        return;
    }
    std::string normal = NormalizeServerUrl(url);
    if (normal.empty()) engine::Log::Error("--server is not an http(s) base URL; no game server is configured");
    // A refused override is stored as an empty string, so ServerUrl returns empty and does not
    // fall back to the file's server.
    gSettings.serverOverride = std::move(normal);
}

std::string BuildSettings::NormalizeServerUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) rest = url.substr(8);
    else if (url.starts_with("http://")) rest = url.substr(7);
    else return {};
    // The host part, port included, ends at the first slash or at the end of the text. An '@' is
    // refused only here, so one in the path prefix passes.
    const std::string_view host = rest.substr(0, rest.find('/'));
    if (host.empty() || host.find('@') != std::string_view::npos) return {};
    // The unsigned type matters: where char is signed, a byte such as 0xC3 would be negative and
    // be refused as a control character.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F || c == '\\' || c == '?' || c == '#') return {};
    std::string out(url);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace TrellFramework
