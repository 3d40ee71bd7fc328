#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class UserData;

/// Moving a save between devices: export to a named file in the data folder and import it back, or copy and
/// paste the save as a text code through the clipboard. What comes back in is checked exactly as a save at
/// start-up; a refused one changes nothing. An accepted one replaces the player's progress (the progress it
/// replaces stays in the save's backup) and the game scene starts again on it.
class SaveTransfer final {
public:
    /// What happened, in words for the player.
    struct Result {
        bool ok = false;
        std::string message;
    };

    /// Exported saves end in this, so a name can never reach the game's own files.
    static constexpr std::string_view ExportExtension = ".brannoch";
    /// The text code starts with this; the rest is the bzip2-packed save in base64.
    static constexpr std::string_view CodePrefix = "BRANNOCH-SAVE-1:";
    static constexpr std::size_t MaxNameBytes = 40;
    /// A save, unpacked, is far below this; a larger one is refused before it is read.
    static constexpr std::size_t MaxSaveBytes = 8u << 20;

    /// Why the name cannot name an export, or "" when it can: 1-40 bytes of UTF-8, no path separators or
    /// control characters, not starting with a dot. So the file stays in the data folder.
    static std::string CheckName(std::string_view name);
    /// The export file of a valid name; nothing for an invalid one.
    static std::optional<std::filesystem::path> ExportPath(std::string_view name);
    /// The names of the exports in the data folder, sorted.
    static std::vector<std::string> ListExports();

    /// Writes the record (as it would be saved now) to the named export, replacing an older one.
    static Result Export(const UserData& record, std::string_view name);
    /// Reads the named export and, when it is a good save, makes it the player's progress.
    static Result Import(std::string_view name);
    /// The record as a text code on the clipboard.
    static Result CopyToClipboard(const UserData& record);
    /// The clipboard's text code, when it is a good save, made the player's progress.
    static Result PasteFromClipboard();

    /// The record as a text code, and back; DecodeCode gives nothing (and why) for anything but a good save,
    /// and describes in `setAside` the entries of the save it had to leave out.
    static std::string EncodeCode(const UserData& record);
    static std::optional<UserData> DecodeCode(std::string_view code, std::string* why,
                                              std::vector<std::string>* setAside = nullptr);

private:
    /// `readInPart`: entries of the save were left out, and the player is told so.
    static Result Adopt(UserData record, bool readInPart);
};
