/*
 * Keeps the ordered list of sorting layer names and turns names into indices and back. An index is
 * a position in the list, so one taken before Set may mean another layer afterwards.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::render {
namespace {

std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Background", "Default", "Character", "Effect", "Foreground"};
    return names;
}

}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    Log::Warning(fmt::format("Unknown sorting layer '{}'; using Default", name));
    // Ends after one more call, because Set keeps "Default" in the list.
    return IndexOf("Default");
}

const std::string& SortingLayers::NameOf(int index) {
    const auto& names = Names();
    if (index < 0 || index >= static_cast<int>(names.size())) return NameOf(IndexOf("Default"));
    return names[static_cast<std::size_t>(index)];
}

const std::vector<std::string>& SortingLayers::All() { return Names(); }

void SortingLayers::Set(std::vector<std::string> names) {
    // Goes in at index 0, which shifts the given names up by one.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    Names() = std::move(names);
}

}  // namespace engine::render
