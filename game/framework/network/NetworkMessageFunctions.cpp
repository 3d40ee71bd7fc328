/*
 * Builds the login message with one callback for a reply and one for a failure, then hands it to
 * the network client, so the result comes back through a completion function. The
 * device-authentication function discards its completion and does nothing.
 */
#include "game/framework/network/NetworkMessageFunctions.h"

#include "engine/core/Log.h"
#include "game/framework/network/NetJson.h"
#include "game/framework/network/Net_Login.h"
#include "game/framework/network/Net_Login_Result.h"
#include "game/framework/network/NetworkClient.h"

#include <fmt/format.h>

#include <memory>

void NetworkMessageFunctions::Net_Login(std::function<void(bool)> onComplete) {
    // Both callbacks and the quitting path below need the one completion, so they share it instead
    // of each owning a copy. It may be empty, hence the test before every call.
    auto complete = std::make_shared<std::function<void(bool)>>(std::move(onComplete));
    auto message = std::make_shared<::Net_Login>(
        [complete](const std::string& text) {
            Net_Login_Result result;
            std::string error;
            // A 2xx reply that is not a login result counts as a failed login.
            if (!TrellFramework::Network::NetJson::FromJson(text, result, error)) {
                engine::Log::Error(fmt::format("Net_Login reply is not a login result: {}", error));
                if (*complete) (*complete)(false);
                return;
            }
            if (*complete) (*complete)(true);
        },
        [complete] {
            if (*complete) (*complete)(false);
        });
    auto* client = TrellFramework::Network::NetworkClient::Instance();
    if (!client) {
        // Quitting: the client is gone and nothing can be sent any more.
        if (*complete) (*complete)(false);
        return;
    }
    client->SendToServer(std::move(message));
}

void NetworkMessageFunctions::Net_AuthDevice(std::function<void(const std::string&)>) {}
