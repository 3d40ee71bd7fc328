#pragma once

#include "game/framework/network/NetEvent.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace TrellFramework::Network {

/// The must-send cache, keyed and sorted by message number.
using MustSendMap = std::map<int, std::shared_ptr<NetEvent>>;

/// Converts the must-send cache to and from the two files' texts.
class MustSendQueueData final {
public:
    /// The messages' JSON bodies in increasing number, as {"eventList":[...]}; their class names are
    /// appended to `typeList`. An empty map gives an empty list.
    static std::string GetJSonString(const MustSendMap& data, std::vector<std::string>& typeList);

    /// Reads the two files' texts back. Each type name is looked up among the game's own message
    /// classes only. On the first failure "Decryption error : {0}" is logged and the messages read so
    /// far are returned.
    static MustSendMap ToDic(std::string_view data, std::string_view strTypeList);

    /// A new, empty message of the named class, or null when the game has no such message class.
    static std::shared_ptr<NetEvent> CreateMessage(std::string_view className);

    std::vector<std::shared_ptr<NetEvent>> eventList;  ///< unused, as in the protocol's record
};

}  // namespace TrellFramework::Network
