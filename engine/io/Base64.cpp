/*
 * Turns bytes into padded base64 text and back. Both directions work through one chunk at a time,
 * three bytes against four symbols of six bits. The decoding table is built from the encoding
 * alphabet at compile time, so the two cannot drift apart.
 */
#include "engine/io/Base64.h"

#include <array>
#include <cstdint>

namespace engine::io {

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> DecodeTable() {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kDecode = DecodeTable();

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
}  // namespace

// "Ma" gives n = 2 and chunk 0x4D6100, cut into 19, 22, 4 and 0; the last place lies past n, so
// the result is "TWE=".
std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t chunk = 0;
        for (std::size_t k = 0; k < 3; ++k)
            chunk = (chunk << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out.push_back(k <= n ? kAlphabet[(chunk >> (18 - 6 * k)) & 0x3F] : '=');
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // Whitespace goes first, so the length test and the positions below count symbols alone. An
    // empty text decodes to an empty string, not nullopt.
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) symbols.push_back(c);
    if (symbols.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(symbols.size() / 4 * 3);
    for (std::size_t i = 0; i < symbols.size(); i += 4) {
        const bool last = i + 4 == symbols.size();
        int padding = 0;
        std::uint32_t chunk = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = symbols[i + k];
            if (c == '=') {
                // Padding only at the very end, in the last two places.
                if (!last || k < 2) return std::nullopt;
                ++padding;
                // A pad still shifts, so the bytes stay at the same bits: "TWE=" gives 0x4D6100
                // again and two bytes are written.
                chunk <<= 6;
                continue;
            }
            if (padding > 0) return std::nullopt;
            const int v = kDecode[static_cast<unsigned char>(c)];
            if (v < 0) return std::nullopt;
            chunk = (chunk << 6) | static_cast<std::uint32_t>(v);
        }
        for (int k = 0; k < 3 - padding; ++k) out.push_back(static_cast<char>((chunk >> (16 - 8 * k)) & 0xFF));
    }
    return out;
}

}  // namespace engine::io
