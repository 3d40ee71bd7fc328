#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// What an advert load asks for: the child-directed tag and key/value extras, in the order added.
struct AdRequest {
    std::optional<bool> tagForChildDirectedTreatment;
    std::vector<std::pair<std::string, std::string>> extras;

    AdRequest& TagForChildDirectedTreatment(bool tag) {
        tagForChildDirectedTreatment = tag;
        return *this;
    }
    AdRequest& AddExtra(std::string_view key, std::string_view value) {
        extras.emplace_back(key, value);
        return *this;
    }
    /// The extra's value, or nothing.
    std::optional<std::string> Extra(const std::string& key) const {
        for (const auto& [k, v] : extras)
            if (k == key) return v;
        return std::nullopt;
    }
};
