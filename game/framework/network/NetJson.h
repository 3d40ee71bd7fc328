#pragma once

#include "game/framework/network/WireFields.h"

#include <string>
#include <string_view>
#include <vector>

namespace TrellFramework::Network {

/// JSON text of records and string lists (the one place the network code touches the JSON library).
struct NetJson final {
    /// The record's wire fields as one compact JSON object, members in visit order.
    static std::string ToJson(IWireRecord& record);
    /// Reads `text` into `record`: missing members keep their values, unknown ones are ignored. False,
    /// with `error` set, when the text is not a JSON object or a member has the wrong type.
    static bool FromJson(std::string_view text, IWireRecord& record, std::string& error);

    /// {"eventList":[...]}
    static std::string ToEventList(const std::vector<std::string>& list);
    static bool FromEventList(std::string_view text, std::vector<std::string>& list, std::string& error);
};

}  // namespace TrellFramework::Network
