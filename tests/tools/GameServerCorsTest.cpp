#include "tools/gameserver/GameServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

// The web build's page logs in from its own origin: the browser asks first (a preflight) and reads a reply
// only when the server allows the page's origin.
TEST(GameServerCors, AnswersTheBrowsersPreflightAndAllowsThePageToReadTheLogin) {
    gameserver::GameServer server;
    ASSERT_GT(server.Start(), 0);
    httplib::Client client("127.0.0.1", server.Port());
    const httplib::Headers ask{{"Origin", "http://127.0.0.1:8080"},
                               {"Access-Control-Request-Method", "POST"},
                               {"Access-Control-Request-Headers", "content-type"}};
    auto preflight = client.Options("/auth/login", ask);
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Content-Type"), std::string::npos);
    EXPECT_EQ(server.RequestCount(), 0) << "a preflight is no login";

    auto login = client.Post("/auth/login", {{"Origin", "http://127.0.0.1:8080"}},
                             R"({"messageType":102,"messageIdx":1})", "application/json");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    EXPECT_EQ(login->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(server.RequestCount(), 1);
    server.Stop();
}
