#include "engine/net/WebRequest.h"

#include "engine/core/Paths.h"
#include "engine/net/HttpClient.h"

#include <fmt/format.h>

#include <cctype>
#include <memory>

namespace engine::net {
namespace {

constexpr std::string_view kAssetMarker = "!/assets/";

/// Percent-escapes all but the unreserved characters of an address (RFC 3986).
std::string Escape(std::string_view segment) {
    std::string out;
    for (const char c : segment) {
        // A plain char may be negative for bytes above 0x7F, which isalnum must not be given; the
        // cast also keeps the hex to two digits.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') out += c;
        else out += fmt::format("%{:02X}", u);
    }
    return out;
}

std::string FileUrl(const std::filesystem::path& path) {
    // Escape each segment, keep the slashes.
    std::string out = "file://";
    std::string p = path.generic_string();
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t slash = p.find('/', start);
        std::string segment = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        out += Escape(segment);
        if (slash == std::string::npos) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

}  // namespace

bool WebRequest::IsUrl(std::string_view path) { return path.find("://") != std::string_view::npos; }

std::string WebRequest::ResolveAssetUrl(std::string_view url) {
    if (!url.starts_with("jar:")) return {};
    const auto at = url.find(kAssetMarker);
    if (at == std::string_view::npos) return {};
    const std::filesystem::path rel(std::string(url.substr(at + kAssetMarker.size())));
    // Joining an absolute path would discard the asset folder: "!/assets//x" leaves "/x" and is
    // refused.
    if (rel.empty() || rel.is_absolute()) return {};
    // Compares whole components, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : rel)
        if (part == "..") return {};
    return FileUrl(Paths::AssetPath() / rel);
}

void WebRequest::Get(std::string url, Callback done, double timeoutSeconds) {
    bool isFile = url.starts_with("file://");
    if (url.starts_with("jar:")) {
        std::string resolved = ResolveAssetUrl(url);
        if (resolved.empty()) {
            // Still answer on a later poll, as every URL read does: a file URL that cannot exist.
            resolved = "file:///nonexistent-asset";
        }
        url = std::move(resolved);
        isFile = true;
    }
    auto request = std::make_shared<HttpRequest>(
        HttpMethod::Get, std::move(url), [done = std::move(done)](HttpRequest& r, const HttpResponse* response) {
            Result result;
            if (r.State() == RequestState::Finished && response && response->IsSuccess) {
                result.ok = true;
                result.text = response->DataAsText;
            } else if (r.State() == RequestState::Finished && response) {
                result.error = fmt::format("HTTP/1.1 {} {}", response->StatusCode, response->Message);
            } else {
                // No usable response: without an error text, the state's name serves as the
                // reason.
                result.error = r.ErrorText().empty() ? std::string(RequestStateName(r.State())) : r.ErrorText();
            }
            if (done) done(result);
        });
    request->SetAllowFileScheme(isFile);
    // Only addresses that are not files follow redirects, so file access stays off for them
    // throughout.
    request->SetFollowRedirects(!isFile);
    request->SetTimeout(timeoutSeconds);
    HttpClient::Shared().Send(std::move(request));
}

}  // namespace engine::net
