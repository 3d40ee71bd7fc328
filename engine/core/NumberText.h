#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Numbers to and from text without the floating-point `to_chars`/`from_chars`, which the web toolchain's
/// C++ library lacks.
class NumberText final {
public:
    /// The shortest text that reads back to the same float ("0.1", not "0.10000000149011612").
    static std::string Shortest(float value);
    /// The whole text as a number (no spaces, no leading '+'), in the "C" notation; none otherwise.
    static std::optional<double> ParseDouble(std::string_view text);
};

}  // namespace engine
