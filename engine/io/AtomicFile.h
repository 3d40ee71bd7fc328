#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::io {

/// Writes the whole file or nothing: a temporary file in the same folder, flushed to disk, then renamed
/// over the old one, so a crash never leaves a torn file. Creates the folder. Returns false (and logs)
/// on failure, leaving any old file untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

/// The whole file's bytes, or nothing when it is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace engine::io
