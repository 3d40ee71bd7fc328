#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::io {

/// The deepest nesting a text from outside may have: far more than any file of the game needs, far less
/// than would exhaust the stack of the recursive writers and readers that walk a parsed value.
inline constexpr int kMaxJsonDepth = 64;
/// The most members one object of an ordered parse may have: ordered objects find a key by a linear search,
/// so every member added costs as much as those before it. No file of the game comes near it.
inline constexpr std::size_t kMaxOrderedMembers = 4096;

/// The one way the program parses JSON that comes from outside (files, server replies). Every refusal of
/// the JSON library — bad syntax, a number beyond the double range, bad UTF-8 — and nesting deeper than
/// kMaxJsonDepth give nullopt with the reason in `error`; nothing is thrown. The time taken grows in step
/// with the text's length, whatever its shape.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);
/// The same, keeping the members in file order; an object with more than kMaxOrderedMembers is refused.
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine::io
