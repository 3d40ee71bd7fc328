/*
 * Formats floats with fmt and parses doubles with strtod, adding the strictness strtod lacks.
 */
#include "engine/core/NumberText.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace engine {

std::string NumberText::Shortest(float value) { return fmt::format("{}", value); }

std::optional<double> NumberText::ParseDouble(std::string_view text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+') return std::nullopt;
    const std::string copy(text);  // strtod wants a terminated string
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // "12px" stops at the p, short of the end, and "1e999" overflows with ERANGE: both give none.
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
    return value;
}

}  // namespace engine
