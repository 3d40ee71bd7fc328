#include "engine/io/JsonText.h"

#include <fmt/format.h>

namespace engine::io {
namespace {

struct TooDeep {};

template <class J>
std::optional<J> Parse(std::string_view text, std::string* error) {
    using Event = typename J::parse_event_t;
    // Containers are counted as they open, so a deep text is refused before it is built.
    auto limitDepth = [](int depth, Event event, J&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        return J::parse(text.begin(), text.end(), limitDepth);
    } catch (const typename J::exception& e) {
        // parse_error for syntax and bad UTF-8, out_of_range for a number beyond the double range.
        if (error) *error = e.what();
    } catch (const TooDeep&) {
        if (error) *error = fmt::format("nested deeper than {} levels", kMaxJsonDepth);
    }
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    return Parse<nlohmann::json>(text, error);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string* error) {
    return Parse<nlohmann::ordered_json>(text, error);
}

}  // namespace engine::io
