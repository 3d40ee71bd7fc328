#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine::io {

/// The deepest nesting a text from outside may have: far more than any file of the game needs, far less
/// than would exhaust the stack of the recursive writers and readers that walk a parsed value.
inline constexpr int kMaxJsonDepth = 64;

/// The one way the program parses JSON that comes from outside (files, server replies). Every refusal of
/// the JSON library — bad syntax, a number beyond the double range, bad UTF-8 — and nesting deeper than
/// kMaxJsonDepth give nullopt with the reason in `error`; nothing is thrown.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);
/// The same, keeping the members in file order.
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine::io
