#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

/// One analytics parameter value: an integer or a text (enumerations travel as their member's name).
using AppEventValue = std::variant<int, std::string>;

/// An event's parameters in the order they were added; the order is kept all the way to the SDK.
using AppEventParams = std::vector<std::pair<std::string, AppEventValue>>;

/// The attribution SDK's string-to-string arguments, in order.
using AttributionArgs = std::vector<std::pair<std::string, std::string>>;
