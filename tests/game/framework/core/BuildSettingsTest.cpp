/*
 * Checks how the game's settings are read from config.json in the asset folder and how a missing
 * file, a broken file or a bad address ends in empty values. The fixture points the asset path at
 * a temporary folder and resets the settings, so a later getter or Load call reads what the test
 * wrote there. Recent log messages are scanned to see that configured values do not show up in
 * them.
 */
#include "game/framework/core/BuildSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "tests/support/NetTestSupport.h"

#include <gtest/gtest.h>

using TrellFramework::BuildSettings;

namespace {

class BuildSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssetPath(_dir.path());
        BuildSettings::Reset();
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        BuildSettings::Reset();
        // Loading a config also sets the HTTP client's CA file and the reachability mode; both
        // live outside BuildSettings, so they are put back here.
        engine::net::HttpClient::SetCaFile({});
        engine::net::Reachability::SetMode(engine::net::Reachability::Mode::Auto);
        engine::Paths::Reset();
    }
    void WriteConfig(const std::string& text) { ASSERT_TRUE(engine::io::WriteFileAtomic(_dir.path() / "config.json", text)); }
    static bool LogMentions(std::string_view secret) {
        for (const auto& e : engine::Log::Recent())
            if (e.message.find(secret) != std::string::npos) return true;
        return false;
    }
    testsupport::TempFolder _dir{"brannoch-buildsettings"};
};

}  // namespace

TEST_F(BuildSettingsTest, ReadsTheConfigFileWithoutLoggingItsValues) {
    WriteConfig(R"({"serverUrl":"https://game.example.invalid/","serverCaFile":"certs/local.pem","reachability":"offline",
                    "adUnitIdRewarded":"ca-app-pub-1/2","adUnitIdInterstitial":"ca-app-pub-1/3",
                    "webhookUrl":"https://wh.example.invalid/hook/SECRET-TOKEN"})");
    BuildSettings::Load();
    EXPECT_EQ(BuildSettings::ServerUrl(), "https://game.example.invalid");
    EXPECT_EQ(BuildSettings::RewardedAdUnitId(), "ca-app-pub-1/2");
    EXPECT_EQ(BuildSettings::InterstitialAdUnitId(), "ca-app-pub-1/3");
    EXPECT_EQ(BuildSettings::WebhookUrl(), "https://wh.example.invalid/hook/SECRET-TOKEN");
    // A relative serverCaFile is resolved against the asset folder, and the file need not exist
    // for the path to be set.
    EXPECT_EQ(engine::net::HttpClient::CaFile(), _dir.path() / "certs/local.pem");
    EXPECT_TRUE(engine::net::Reachability::IsOffline());

    BuildSettings::SetServerUrlOverride("http://127.0.0.1:8080");
    EXPECT_EQ(BuildSettings::ServerUrl(), "http://127.0.0.1:8080");
    // An empty override removes the override instead of blanking the address, so the config value
    // shows through again.
    BuildSettings::SetServerUrlOverride("");
    EXPECT_EQ(BuildSettings::ServerUrl(), "https://game.example.invalid");
    EXPECT_FALSE(LogMentions("SECRET-TOKEN") || LogMentions("game.example") || LogMentions("ca-app-pub"));
}

TEST_F(BuildSettingsTest, MissingOrBrokenConfigMeansNoSettings) {
    EXPECT_EQ(BuildSettings::ServerUrl(), "");
    EXPECT_TRUE(engine::Log::Contains("config.json not found"));

    // Broken syntax, a root that is not an object, a value of the wrong type and an unsupported
    // scheme: all four end as an empty address.
    for (const char* text : {"not json", "[1]", R"({"serverUrl":42})", R"({"serverUrl":"ftp://x"})"}) {
        SCOPED_TRACE(text);
        BuildSettings::Reset();
        WriteConfig(text);
        EXPECT_EQ(BuildSettings::ServerUrl(), "");
        EXPECT_EQ(BuildSettings::WebhookUrl(), "");
    }
    EXPECT_FALSE(LogMentions("ftp://x"));
}

TEST_F(BuildSettingsTest, OnlyPlainHttpBaseUrlsAreAccepted) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case c : {Case{"https://a.b", "https://a.b"}, Case{"http://127.0.0.1:9/", "http://127.0.0.1:9"},
                         Case{"https://a.b/api//", "https://a.b/api"}, Case{"https://user@evil/x", ""},
                         Case{"https://", ""}, Case{"file:///etc/passwd", ""}, Case{"https://a.b/x?y", ""},
                         Case{"https://a b", ""}, Case{"a.b", ""}}) {
        EXPECT_EQ(BuildSettings::NormalizeServerUrl(c.in), c.out) << c.in;
    }
}
