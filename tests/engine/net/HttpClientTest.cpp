/*
 * Runs the HTTP client against real local servers and checks how each request ends: finished,
 * error, one of two time-outs, or aborted. A request is sent from the test thread, carried out on
 * a worker, and delivered through its callback when the test thread calls Poll. The tests
 * therefore pump Poll until a flag set by the callback turns true. The TLS test at the end uses
 * its own server and a certificate made for the run.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "tests/support/NetTestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <thread>

using engine::net::HttpClient;
using engine::net::HttpMethod;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::RequestState;

namespace {

// The server runs on its own thread for the length of one test. The callbacks made here write to
// _done and _sawResponse, which Run and the tests read.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Joins two request headers and the body with bars, so one string comparison shows that
        // all three arrived.
        _server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Token") + "|" + req.get_header_value("Content-Type") + "|" + req.body,
                            "text/plain");
        });
        _server.Get("/status/500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"oops\":1}", "application/json");
        });
        // Holds the answer back for up to 3 s (300 naps of 10 ms), but looks at _stop between naps
        // so that teardown needn't wait that long.
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 300 && !_stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        // One byte over the limit, the smallest body that has to be refused.
        _server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(HttpClient::kMaxResponseBytes + 1, 'x'), "text/plain");
        });
        // The system picks a free port, so tests running side by side don't collide. Listening
        // starts on the thread below, and the loop after it waits until the server is running.
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        _client.reset();  // closes curl's kept-alive connections first, or stop() waits for them
        // Set before stop() so that a /slow handler still napping returns early; the thread is
        // joined last, once listening has ended.
        _stop = true;
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    // Sends and polls until the callback ran; returns the request.
    std::shared_ptr<HttpRequest> Run(std::shared_ptr<HttpRequest> r) {
        bool* doneFlag = &_done;
        // Cleared before Send because a test may call Run more than once, and an old true would
        // end the wait at once.
        _done = false;
        _client->Send(r);
        EXPECT_TRUE(testsupport::PumpUntil([doneFlag] { return *doneFlag; }, [this] { _client->Poll(); }));
        return r;
    }

    // A null response in the callback means that the request ended without an HTTP answer, which
    // _sawResponse records.
    std::shared_ptr<HttpRequest> Make(HttpMethod m, const std::string& url) {
        return std::make_shared<HttpRequest>(m, url, [this](HttpRequest&, const HttpResponse* resp) {
            _done = true;
            _sawResponse = resp != nullptr;
        });
    }

    httplib::Server _server;
    std::thread _thread;
    // Atomic because the server's handler reads it while the test thread sets it. The plain bools
    // below need no such care, as their callbacks run inside Poll on the test thread.
    std::atomic<bool> _stop{false};
    int _port = 0;
    std::unique_ptr<HttpClient> _client = std::make_unique<HttpClient>();
    bool _done = false;
    bool _sawResponse = false;
};

}  // namespace

TEST_F(HttpClientTest, PostWithHeadersAndBodyCompletesOnlyInPoll) {
    auto r = Make(HttpMethod::Post, Url("/echo"));
    r->AddHeader("Content-Type", "application/json");
    r->AddHeader("X-Token", "abc");
    r->SetRawData("{\"a\":\"한글\"}");
    _client->Send(r);
    EXPECT_FALSE(r->IsDone());
    // The worker finishes on its own; nothing is delivered until the main thread polls.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return _client->Pending() == 1 && r->State() != RequestState::Queued; },
                                       [] {}));
    // Gives the local exchange time to complete in the worker. The flag must still be false, since
    // Poll hasn't been called.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(_done);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return _done; }, [&] { _client->Poll(); }));
    EXPECT_EQ(r->State(), RequestState::Finished);
    ASSERT_TRUE(_sawResponse);
    const HttpResponse* resp = r->Response();
    EXPECT_TRUE(resp->IsSuccess);
    EXPECT_EQ(resp->StatusCode, 200);
    EXPECT_EQ(resp->Message, "OK");
    // The Korean text comes back byte for byte, so the body isn't re-encoded on the way.
    EXPECT_EQ(resp->DataAsText, "abc|application/json|{\"a\":\"한글\"}");
    // The request counted as pending until its callback had been delivered.
    EXPECT_EQ(_client->Pending(), 0u);
}

// An HTTP error status is still a complete exchange: the state is Finished with a response
// present, and IsSuccess alone tells it from a good one.
TEST_F(HttpClientTest, ErrorStatusIsFinishedWithoutSuccess) {
    auto r = Run(Make(HttpMethod::Get, Url("/status/500")));
    EXPECT_EQ(r->State(), RequestState::Finished);
    ASSERT_NE(r->Response(), nullptr);
    EXPECT_FALSE(r->Response()->IsSuccess);
    EXPECT_EQ(r->Response()->StatusCode, 500);
    EXPECT_EQ(r->Response()->Message, "Internal Server Error");
    EXPECT_EQ(r->Response()->DataAsText, "{\"oops\":1}");
}

TEST_F(HttpClientTest, RefusedConnectionIsAnErrorWithText) {
    auto r = Run(Make(HttpMethod::Get, "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/"));
    EXPECT_EQ(r->State(), RequestState::Error);
    EXPECT_EQ(r->Response(), nullptr);
    EXPECT_FALSE(_sawResponse);
    EXPECT_FALSE(r->ErrorText().empty());
}

TEST_F(HttpClientTest, ConnectionAndWholeRequestTimeOutsAreToldApart) {
    // Its backlog is full, so the connection attempt hangs instead of being refused. With 0.3 s to
    // connect and 5 s overall, the connect limit is reached first.
    testsupport::FullBacklogListener stuck;
    auto c = Make(HttpMethod::Get, "http://127.0.0.1:" + std::to_string(stuck.port()) + "/");
    c->SetConnectTimeout(0.3);
    c->SetTimeout(5);
    EXPECT_EQ(Run(c)->State(), RequestState::ConnectionTimedOut);

    // The limits are swapped: the connection succeeds at once, then the silent handler outlasts
    // the 0.3 s allowed for the whole request.
    auto w = Make(HttpMethod::Get, Url("/slow"));
    w->SetConnectTimeout(5);
    w->SetTimeout(0.3);
    EXPECT_EQ(Run(w)->State(), RequestState::TimedOut);
    // Below the handler's 3 s, which shows that the request was cut off and not waited out.
    EXPECT_LT(w->Elapsed(), 2.0);
    EXPECT_EQ(w->Response(), nullptr);
}

TEST_F(HttpClientTest, OversizedResponseFailsInsteadOfGrowing) {
    auto r = Run(Make(HttpMethod::Get, Url("/huge")));
    EXPECT_EQ(r->State(), RequestState::Error);
    EXPECT_EQ(r->Response(), nullptr);
    EXPECT_NE(r->ErrorText().find("larger than"), std::string::npos) << r->ErrorText();
}

TEST_F(HttpClientTest, AbortEndsARequestInFlight) {
    auto r = Make(HttpMethod::Get, Url("/slow"));
    _client->Send(r);
    // Waits for Processing without polling, so that Abort meets a request already running and not
    // one still in the queue.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return r->State() == RequestState::Processing; }, [] {}));
    r->Abort();
    // The 2 s allowed are shorter than the 3 s answer, so the callback has to come from the abort.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return _done; }, [&] { _client->Poll(); }, std::chrono::seconds(2)));
    EXPECT_EQ(r->State(), RequestState::Aborted);
}

TEST_F(HttpClientTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
    int ran = 0;
    auto thrower = std::make_shared<HttpRequest>(HttpMethod::Get, Url("/status/500"),
                                                 [&](HttpRequest&, const HttpResponse*) {
                                                     // Counted before the throw, so ran reaches 2 only if
                                                     // both callbacks were entered. The exception must
                                                     // stay inside Poll, or it would end this test.
                                                     ++ran;
                                                     throw std::runtime_error("boom");
                                                 });
    auto other = std::make_shared<HttpRequest>(HttpMethod::Get, Url("/status/500"),
                                               [&](HttpRequest&, const HttpResponse*) { ++ran; });
    _client->Send(thrower);
    _client->Send(other);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ran == 2; }, [&] { _client->Poll(); }));
    EXPECT_TRUE(engine::Log::Contains("boom", engine::LogLevel::Error));
}

TEST_F(HttpClientTest, DestroyingTheClientDropsRequestsWithoutCallingBack) {
    auto r = Make(HttpMethod::Get, Url("/slow"));
    _client->Send(r);
    _client.reset();
    // The request outlives the client because the test shares ownership. Destroying the client
    // sets its final state without a callback, as Poll is no longer there to deliver one.
    EXPECT_EQ(r->State(), RequestState::Aborted);
    EXPECT_FALSE(_done);
    r->Abort();  // the client is gone: must be harmless
}

TEST(HttpClientTls, AcceptsTheConfiguredCaAndRefusesWithoutIt) {
    testsupport::TempFolder dir("brannoch-tls");
    testsupport::TestCertificate cert;
    ASSERT_TRUE(testsupport::MakeTestCertificate(dir.path(), cert));
    httplib::SSLServer server(cert.certFile.c_str(), cert.keyFile.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/hi", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread t([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // Builds a new client for each fetch, so no open connection from an earlier CA setting can be
    // reused. The state starts at Initial, which serves as the sign that the callback hasn't run.
    auto fetch = [&](const std::string& host) {
        auto client = std::make_unique<HttpClient>();
        RequestState state = RequestState::Initial;
        std::string body;
        auto r = std::make_shared<HttpRequest>(HttpMethod::Get, "https://" + host + ":" + std::to_string(port) + "/hi",
                                               [&](HttpRequest& req, const HttpResponse* resp) {
                                                   state = req.State();
                                                   if (resp) body = resp->DataAsText;
                                               });
        r->SetTimeout(5);
        client->Send(r);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return state != RequestState::Initial; }, [&] { client->Poll(); }));
        return std::make_pair(state, body);
    };

    // The CA file is a static setting shared by all clients, so it is cleared first for the
    // refusal and cleared again at the end for later tests.
    HttpClient::SetCaFile({});
    EXPECT_EQ(fetch("127.0.0.1").first, RequestState::Error) << "a certificate no system CA signed";
    HttpClient::SetCaFile(cert.certFile);
    EXPECT_EQ(fetch("127.0.0.1"), std::make_pair(RequestState::Finished, std::string("secure")));
    // The same certificate has to be valid for the IP address and for the host name.
    EXPECT_EQ(fetch("localhost").second, "secure");
    HttpClient::SetCaFile({});
    server.stop();
    t.join();
}
