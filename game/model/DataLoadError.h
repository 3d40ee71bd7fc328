#pragma once

#include <stdexcept>
#include <string>

/// A designer table or stored record that cannot be read. The message names the file and the member
/// ("MonsterBaseData.json: bossInfos[0].template: ..."), so start-up can show it as it is.
class DataLoadError final : public std::runtime_error {
public:
    explicit DataLoadError(const std::string& message) : std::runtime_error(message) {}
};
