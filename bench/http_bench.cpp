// Requests per second through the HTTP client to the local game server on loopback: logins one at
// a time (the network core's pattern) and several in flight.
#include "engine/net/HttpClient.h"
#include "tools/gameserver/GameServer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const std::string kLoginBody =
    R"({"messageIdx":1,"messageType":102,"version":103,"uri":"/auth/login","qv_uid":"","device_id":"0123456789abcdef0123456789abcdef","device":"android","isFromFailedCache":false,"deviceId":"0123456789abcdef0123456789abcdef","adID":""})";

void BM_LoginRequests(benchmark::State& state) {
    const int inFlight = static_cast<int>(state.range(0));
    gameserver::GameServer server;
    if (server.Start() < 0) {
        state.SkipWithError("cannot start the local server");
        return;
    }
    const std::string url = server.BaseUrl() + "/auth/login";
    {
        engine::net::HttpClient client;
        int failures = 0;
        auto batch = [&] {
            int done = 0;
            for (int i = 0; i < inFlight; ++i) {
                auto r = std::make_shared<engine::net::HttpRequest>(
                    engine::net::HttpMethod::Post, url,
                    [&](engine::net::HttpRequest&, const engine::net::HttpResponse* resp) {
                        ++done;
                        if (!resp || !resp->IsSuccess) ++failures;
                    });
                r->AddHeader("Content-Type", "application/json");
                r->SetRawData(kLoginBody);
                r->SetConnectTimeout(5);
                r->SetTimeout(5);
                client.Send(std::move(r));
            }
            while (done < inFlight) client.Poll();  // a busy frame loop
        };
        // The server's accept queue holds 5: opening more connections at once costs one SYN retry
        // (1 s). Open them before timing; the timed batches reuse them.
        batch();
        for (auto _ : state) batch();
        state.SetItemsProcessed(state.iterations() * inFlight);
        state.counters["failures"] = failures;
    }  // the client closes its kept-alive connections before the server stops
    server.Stop();
}
BENCHMARK(BM_LoginRequests)->Arg(1)->Arg(8)->Arg(32)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
