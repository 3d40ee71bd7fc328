#include "engine/io/JsonText.h"

#include <fmt/format.h>

#include <array>

namespace engine::io {
namespace {

// One pass over the text that looks only at its brackets (outside strings): nesting deeper than
// kMaxJsonDepth, or an object with more than `maxMembers` members, gives the reason; "" otherwise. Text
// that is not JSON passes or not, as it happens: the parser refuses it after. Nlohmann's own depth hook
// (the parse callback) is not used: it switches to a parser that rescans every container, O(n²).
std::string ShapeProblem(std::string_view text, std::size_t maxMembers) {
    std::array<std::size_t, kMaxJsonDepth> members{};  // per open container; objects count their colons
    std::array<bool, kMaxJsonDepth> isObject{};
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '{':
            case '[':
                if (depth >= kMaxJsonDepth) return fmt::format("nested deeper than {} levels", kMaxJsonDepth);
                isObject[depth] = c == '{';
                members[depth] = 0;
                ++depth;
                break;
            case '}':
            case ']':
                if (depth > 0) --depth;
                break;
            case ':':
                if (depth > 0 && isObject[depth - 1] && ++members[depth - 1] > maxMembers)
                    return fmt::format("an object with more than {} members", maxMembers);
                break;
            default: break;
        }
    }
    return {};
}

template <class J>
std::optional<J> Parse(std::string_view text, std::string* error, std::size_t maxMembers) {
    if (std::string problem = ShapeProblem(text, maxMembers); !problem.empty()) {
        if (error) *error = std::move(problem);
        return std::nullopt;
    }
    try {
        return J::parse(text.begin(), text.end());
    } catch (const typename J::exception& e) {
        // parse_error for syntax and bad UTF-8, out_of_range for a number beyond the double range.
        if (error) *error = e.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    // Sorted objects insert in log n: their member count needs no bound of its own.
    return Parse<nlohmann::json>(text, error, static_cast<std::size_t>(-1));
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string* error) {
    return Parse<nlohmann::ordered_json>(text, error, kMaxOrderedMembers);
}

}  // namespace engine::io
