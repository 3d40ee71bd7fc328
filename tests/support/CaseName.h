#pragma once

#include <fmt/format.h>

#include <string>
#include <utility>

namespace testsupport {

/// A readable name for a parameterised case from its values ("-" is not allowed in names: it becomes "m").
template <class... Args>
std::string CaseName(fmt::format_string<Args...> format, Args&&... args) {
    std::string name = fmt::format(format, std::forward<Args>(args)...);
    for (char& c : name)
        if (c == '-') c = 'm';
    return name;
}

}  // namespace testsupport
