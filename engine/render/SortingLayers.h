#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

/// Named sorting layers of world renderers, back to front. Unknown names fall back to "Default".
class SortingLayers final {
public:
    static int IndexOf(std::string_view name);
    static const std::string& NameOf(int index);
    static const std::vector<std::string>& All();
    /// Replaces the list (it must hold "Default").
    static void Set(std::vector<std::string> names);
};

}  // namespace engine::render
