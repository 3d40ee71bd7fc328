/*
 * Forwards the server's base URL from the build settings, asked anew each call.
 */
#include "game/framework/network/NetworkDefines.h"

#include "game/framework/core/BuildSettings.h"

namespace TrellFramework::Network {

std::string NetworkDefines::NET_SERVER_ADDR() { return BuildSettings::ServerUrl(); }

}  // namespace TrellFramework::Network
