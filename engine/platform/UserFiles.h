#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

/// Files the player takes out of the game or brings in. On the desktop they are the data folder's own files,
/// which the player reaches directly; in the browser an export becomes a download and an import is a file
/// the player chooses on the device.
class UserFiles final {
public:
    /// Hands a file the game wrote for the player over to them (the browser downloads it).
    static void Offer(const std::filesystem::path& file);
    /// Whether the platform has a file chooser of its own (the browser).
    static bool CanChoose();
    /// Lets the player choose a file whose name ends in `extension`, at most `maxBytes` long; it is copied into
    /// `folder` under its own name (a plain name: no folders), and `chosen` runs with that name between two
    /// frames. Nothing runs when the player cancels or the file is refused.
    static void Choose(std::string extension, std::size_t maxBytes, std::filesystem::path folder,
                       std::function<void(const std::string& fileName)> chosen);
};

}  // namespace engine
