#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::net {

/// Reads a whole text through a URL-style path: http(s)://, file://, and the packaged-asset form
/// "jar:file://…!/assets/<file>", which is served from the asset folder. Completes on a later poll of
/// the shared HttpClient, on the main thread.
class WebRequest final {
public:
    struct Result {
        bool ok = false;
        std::string text;   ///< the body, when ok
        std::string error;  ///< the loader's error text, when not ok ("HTTP/1.1 404 Not Found", …)
    };
    using Callback = std::function<void(const Result&)>;

    /// True for the paths this reader serves instead of the file system (they contain "://").
    static bool IsUrl(std::string_view path);
    /// A GET of `url`; `done` runs exactly once, also for addresses it cannot serve.
    static void Get(std::string url, Callback done, double timeoutSeconds = 30);

    /// The file:// address that a packaged-asset path stands for, or "" when it names none (or
    /// tries to leave the asset folder).
    static std::string ResolveAssetUrl(std::string_view url);
};

}  // namespace engine::net
