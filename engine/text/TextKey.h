#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::text {

/// A text to show by its key in the text table, with its positional arguments: what a label keeps so it can
/// read the entry again when the language changes.
struct TextKey {
    explicit TextKey(std::string k, std::vector<std::string> a = {}) : key(std::move(k)), args(std::move(a)) {}
    std::string key;
    std::vector<std::string> args;
};

}  // namespace engine::text
