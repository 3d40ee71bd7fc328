#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::io {

/// Standard base64 (RFC 4648 alphabet, padded), for binary data that must travel as text.
std::string Base64Encode(std::string_view bytes);
/// The bytes of a padded base64 text; whitespace is skipped. Nothing for any other character or a bad length.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine::io
