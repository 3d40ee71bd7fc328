/*
 * Turns each attribution event into one line of ordered JSON, stamped with the user id held at
 * that moment, and appends it to the event log.
 */
#include "game/services/DesktopAttributionSdk.h"

#include <nlohmann/json.hpp>

void DesktopAttributionSdk::Event(std::string_view eventName, const std::vector<AttributionArgs>& args) {
    nlohmann::ordered_json line;
    line["name"] = std::string(eventName);
    // Made an array up front so that an event without arguments is written with [] rather than
    // null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AttributionArgs& dictionary : args) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [key, value] : dictionary) object[key] = value;
        list.push_back(std::move(object));
    }
    line["args"] = std::move(list);
    line["customUserId"] = _customUserId;
    line["time"] = EventLogFile::NowText();
    _file.AppendLine(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}
