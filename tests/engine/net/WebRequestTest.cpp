/*
 * Checks reading through URLs: local files, assets inside a package, and HTTP, all delivered by
 * callback from a poll of the shared client. It also covers telling URLs from plain paths and the
 * forced offline and online modes. The asset path, shared client and network mode are
 * process-wide, so the tests that change them put them back.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "tests/support/NetTestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>

using engine::net::HttpClient;
using engine::net::Reachability;
using engine::net::WebRequest;

namespace {

// Turns the callback into a return value. If nothing arrives in time, the failed check is followed
// by a default result, so callers can go on without an exception.
WebRequest::Result Fetch(const std::string& url) {
    std::optional<WebRequest::Result> got;
    WebRequest::Get(url, [&](const WebRequest::Result& r) { got = r; });
    EXPECT_FALSE(got.has_value()) << "a URL read completes on a later poll";
    EXPECT_TRUE(testsupport::PumpUntil([&] { return got.has_value(); }, [] { HttpClient::PollShared(); }));
    return got.value_or(WebRequest::Result{});
}

}  // namespace

TEST(WebRequest, ReadsFileAndPackagedAssetUrls) {
    testsupport::TempFolder dir("brannoch-webrequest");
    ASSERT_TRUE(engine::io::WriteFileAtomic(dir.path() / "assets" / "Velmora" / "a b.dat", "{\"level\":3}"));
    engine::Paths::SetAssetPath(dir.path() / "assets");

    // "%20" in a file URL is decoded to the space in the name on disk.
    auto file = Fetch("file://" + (dir.path() / "assets" / "Velmora" / "a%20b.dat").string());
    EXPECT_TRUE(file.ok) << file.error;
    EXPECT_EQ(file.text, "{\"level\":3}");

    // The package itself doesn't exist here: what follows "!/assets/" is looked up under the asset
    // path set above, and a plain space is accepted.
    auto jar = Fetch("jar:file:///data/app/base.apk!/assets/Velmora/a b.dat");
    EXPECT_TRUE(jar.ok) << jar.error;
    EXPECT_EQ(jar.text, "{\"level\":3}");

    // Covers a path climbing out of the assets, two missing files and two unsupported schemes.
    // Each still calls back, with an error and no text.
    for (const char* url : {"jar:file:///data/app/base.apk!/assets/../../etc/passwd",
                            "jar:file:///data/app/base.apk!/assets/Velmora/missing.dat",
                            "file:///nonexistent-brannoch-folder/x.dat", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        auto r = Fetch(url);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.text.empty());
        EXPECT_FALSE(r.error.empty());
    }
    // After "/assets/" the rest starts with a slash. Joining such an absolute path would replace
    // the asset root, so the result is empty.
    EXPECT_EQ(WebRequest::ResolveAssetUrl("jar:file:///x.apk!/assets//etc/passwd"), "");
    engine::Paths::Reset();
    HttpClient::ShutdownShared();
}

TEST(WebRequest, HttpErrorStatusIsAnError) {
    httplib::Server server;
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread t([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    EXPECT_EQ(Fetch(base + "/ok").text, "fine");
    auto missing = Fetch(base + "/nothing-here");
    EXPECT_FALSE(missing.ok);
    // For an HTTP failure the error text is the whole status line.
    EXPECT_EQ(missing.error, "HTTP/1.1 404 Not Found");

    // The client goes first, because its kept-alive connections could hold up the server's stop.
    HttpClient::ShutdownShared();
    server.stop();
    t.join();
}

TEST(WebRequest, IsUrlMeansContainsSchemeSeparator) {
    EXPECT_TRUE(WebRequest::IsUrl("jar:file:///data/app/base.apk!/assets/x.dat"));
    EXPECT_TRUE(WebRequest::IsUrl("https://example.invalid/x"));
    EXPECT_FALSE(WebRequest::IsUrl("/home/player/.local/share/brannoch/cacheUserInfo.dat"));
    EXPECT_FALSE(WebRequest::IsUrl("relative/x.dat"));
}

TEST(Reachability, ForcedModesWinOverTheInterfaces) {
    Reachability::SetMode(Reachability::Mode::ForceOffline);
    EXPECT_TRUE(Reachability::IsOffline());
    Reachability::SetMode(Reachability::Mode::ForceOnline);
    EXPECT_FALSE(Reachability::IsOffline());
    // Auto comes last, which also leaves the shared mode unforced for later tests. The expected
    // value is read from the machine, so the check holds with or without a network.
    Reachability::SetMode(Reachability::Mode::Auto);
    EXPECT_EQ(Reachability::IsOffline(), !Reachability::HasNetworkInterfaceUp());
}
