/*
 * Fills the fields shared by requests from build, user and device data. The user id is copied at
 * construction, so a message built before the id is known goes out with the old value unless it is
 * replaced later.
 */
#include "game/framework/network/NetMessage.h"

#include "game/player/DataManager.h"
#include "game/player/DefineValues.h"

namespace TrellFramework::Network {

NetMessage::NetMessage(Enum_NetMessageType type, std::string suffixUri)
    : messageType(type),
      version(DefineValues::Version),
      uri(std::move(suffixUri)),
      qv_uid(DataManager::GetQVUID()),
      device_id(DefineValues::DeviceUniqueID()),
      device(std::string(DefineValues::DeviceType)) {}

void NetMessage::VisitWire(WireFields& f) {
    f.Field("messageIdx", messageIdx);
    f.Field("messageType", messageType);
    f.Field("version", version);
    f.Field("uri", uri);
    f.Field("qv_uid", qv_uid);
    f.Field("device_id", device_id);
    f.Field("device", device);
}

}  // namespace TrellFramework::Network
