#include "game/framework/network/MustSendQueueData.h"

#include "engine/core/Log.h"
#include "game/framework/network/NetJson.h"
#include "game/framework/network/Net_Login.h"
#include "game/framework/network/TestJSon.h"

#include <fmt/format.h>

#include <stdexcept>

namespace TrellFramework::Network {
namespace {

// The message classes the type file may name: the game's own, nothing wider. A name read from disk
// never reaches anything but this table.
struct MessageClass {
    std::string_view name;
    std::shared_ptr<NetEvent> (*make)();
};

// The ping kind and the empty path are placeholders: ToDic overwrites them from the body, and a
// member the body lacks keeps them. A new message class can be restored once it is listed here
// under the exact text its ClassName returns.
constexpr MessageClass kMessageClasses[] = {
    {"NetEvent", [] { return std::make_shared<NetEvent>(false, Enum_NetMessageType::ping, "", nullptr, nullptr); }},
    {"Net_Login", []() -> std::shared_ptr<NetEvent> { return std::make_shared<Net_Login>(nullptr, nullptr); }},
};

// Records of the protocol that are not messages: named in errors as such.
constexpr std::string_view kNonMessageClasses[] = {"NetMessage", "NetErrorMessage", "Net_ResultBase",
                                                   "Net_Login_Result", "TestJSon", "MustSendQueueData"};

}  // namespace

std::shared_ptr<NetEvent> MustSendQueueData::CreateMessage(std::string_view className) {
    for (const MessageClass& c : kMessageClasses)
        if (c.name == className) return c.make();
    return nullptr;
}

std::string MustSendQueueData::GetJSonString(const MustSendMap& data, std::vector<std::string>& typeList) {
    TestJSon list;
    for (const auto& [idx, ev] : data) {
        // A null entry is skipped in both lists, which keeps their indexes equal.
        if (!ev) continue;
        list.eventList.push_back(NetJson::ToJson(*ev));
        typeList.push_back(ev->ClassName());
    }
    return NetJson::ToEventList(list.eventList);
}

namespace {

/// Fills `result` with the messages of the two lists, in order, until one does not read: then why.
std::string ReadMessages(std::string_view data, std::string_view strTypeList, MustSendMap& result) {
    TestJSon types, bodies;
    std::string error;
    if (!NetJson::FromEventList(strTypeList, types.eventList, error)) return "type list: " + error;
    if (!NetJson::FromEventList(data, bodies.eventList, error)) return "message list: " + error;
    for (std::size_t i = 0; i < types.eventList.size(); ++i) {
        const std::string& name = types.eventList[i];
        std::shared_ptr<NetEvent> ev = MustSendQueueData::CreateMessage(name);
        if (!ev) {
            for (std::string_view other : kNonMessageClasses)
                if (other == name) return fmt::format("{} is not a message class", name);
            return fmt::format("no message class is named \"{}\"", name);
        }
        if (i >= bodies.eventList.size()) return fmt::format("message list has no entry {} for {}", i, name);
        if (!NetJson::FromJson(bodies.eventList[i], *ev, error)) return fmt::format("message {} ({}): {}", i, name, error);
        if (!result.emplace(ev->messageIdx, ev).second)
            return fmt::format("message number {} appears twice", ev->messageIdx);
    }
    return {};
}

}  // namespace

MustSendMap MustSendQueueData::ToDic(std::string_view data, std::string_view strTypeList) {
    MustSendMap result;
    if (strTypeList.empty()) return result;
    // What read before a fault is kept, as the cache always has been.
    if (const std::string why = ReadMessages(data, strTypeList, result); !why.empty())
        engine::Log::Error(fmt::format("Decryption error : {}", why));
    return result;
}

}  // namespace TrellFramework::Network
