/*
 * Carries a player record out to a file or a clipboard code and brings one back. Both ways out
 * stamp a copy and turn it into JSON text; the code then adds bzip2, base64 and a prefix. Both
 * ways in go through DataManager::ReadSaveText and end in Adopt, which saves the current progress,
 * writes the new record and restarts the game scene. A text that is refused never gets as far as
 * Adopt. Names pass CheckName before a path is built from them.
 */
#include "game/player/SaveTransfer.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/UtcClock.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Base64.h"
#include "engine/io/Bzip2InputStream.h"
#include "engine/io/Bzip2OutputStream.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/UserFiles.h"
#include "engine/text/Texts.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace fs = std::filesystem;

using engine::text::Texts;

namespace {
/// The code point of the well-formed UTF-8 sequence at s[i] (advancing i past it), or -1 for an ill-formed
/// one: a stray or missing continuation byte, an overlong form, a surrogate, or beyond U+10FFFF.
long NextCodePoint(std::string_view s, std::size_t& i) {
    // The cast keeps bytes of 0x80 and above from turning negative where char is signed, which
    // would upset the comparison with 0x80 below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    // The smallest code point that needs the sequence's length goes into least; a smaller result
    // is an overlong form. The bytes C0 AF, for example, give 0x2F, which is below 0x80, and are
    // refused.
    long point = 0, least = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, least = 0x10000;
    } else {
        return -1;
    }
    // Checked before the continuation bytes are read, so a sequence cut off at the end of the name
    // is not read past its end.
    if (i + static_cast<std::size_t>(length) > s.size()) return -1;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return -1;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 x 64 + 0x29 =
        // 0xE9.
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return -1;
    // Reached only for a well-formed sequence. On -1 the index has not moved, so a caller has to
    // stop there or it would read the same byte for ever.
    i += static_cast<std::size_t>(length);
    return point;
}

/// Marks that change the direction text reads in, or break a line: a name holding one shows as another.
bool IsDirectionOrBreakMark(long point) {
    return point == 0x061C || point == 0x200E || point == 0x200F || (point >= 0x202A && point <= 0x202E) ||
           (point >= 0x2066 && point <= 0x2069) || point == 0x2028 || point == 0x2029 || point == 0xFEFF;
}

/// "" when every character of the name can be shown as it is, else why not.
std::string CheckCharacters(std::string_view s) {
    // NextCodePoint moves i, so the loop has no step of its own.
    for (std::size_t i = 0; i < s.size();) {
        const long point = NextCodePoint(s, i);
        if (point < 0) return Texts::Get("savetransfer.name_chars");
        if (point < 0x20 || (point >= 0x7F && point < 0xA0)) return Texts::Get("savetransfer.name_chars");
        if (IsDirectionOrBreakMark(point)) return Texts::Get("savetransfer.name.direction_mark");
    }
    return {};
}

// Blanks and line breaks can come along when a code is copied. Only the two ends are trimmed, and
// the result still points into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\r' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

static_assert(SaveTransfer::MaxSaveBytes == DataManager::MaxSaveBytes, "one cap for every save read");

// Gives the first reason found. The empty check has to come before front() and back(), which need
// at least one character. The length counts bytes, so 40 of them hold only 20 two-byte letters.
std::string SaveTransfer::CheckName(std::string_view name) {
    if (name.empty()) return Texts::Get("savetransfer.name_empty");
    if (name.size() > MaxNameBytes) return Texts::Format("savetransfer.name_long", MaxNameBytes);
    if (std::string why = CheckCharacters(name); !why.empty()) return why;
    if (name.front() == '.') return Texts::Get("savetransfer.name_dot");
    if (name.front() == ' ' || name.back() == ' ') return Texts::Get("savetransfer.name_space");
    // Comparing single bytes is enough: the name is known to be well-formed UTF-8 by now, where
    // every byte of a longer character is 0x80 or above.
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            return Texts::Format("savetransfer.name_char", std::string(1, c));
    }
    return {};
}

std::optional<fs::path> SaveTransfer::ExportPath(std::string_view name) {
    if (!CheckName(name).empty()) return std::nullopt;
    const fs::path folder = engine::Paths::PersistentDataPath();
    fs::path path = folder / fs::path(std::string(name) + std::string(ExportExtension));
    // Belt and braces: whatever the name, the file lies directly in the data folder.
    if (path.parent_path() != folder) return std::nullopt;
    return path;
}

std::vector<std::string> SaveTransfer::ListExports() {
    std::vector<std::string> names;
    std::error_code ec;
    // If the folder cannot be opened, ec is set and the loop has nothing to visit, so the list
    // comes back empty.
    for (const auto& entry : fs::directory_iterator(engine::Paths::PersistentDataPath(), ec)) {
        const std::string file = entry.path().filename().string();
        // The size test also drops a file called just the extension, which would leave an empty
        // name.
        if (!entry.is_regular_file(ec) || file.size() <= ExportExtension.size() ||
            !file.ends_with(ExportExtension))
            continue;
        std::string name = file.substr(0, file.size() - ExportExtension.size());
        // A file that came here by other means can have a name Import would refuse, so it is not
        // offered.
        if (CheckName(name).empty()) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

SaveTransfer::Result SaveTransfer::Export(const UserData& record, std::string_view name) {
    if (std::string why = CheckName(name); !why.empty()) return {false, why};
    const fs::path path = *ExportPath(name);
    // The stamp goes on a copy: an export must not change the record that is being played.
    UserData stamped = record;
    stamped.UpdateLastDate();
    if (!engine::io::WriteFileAtomic(path, stamped.ToJsonText()))
        return {false, Texts::Format("savetransfer.not_written", path.filename().string())};
    engine::Log::Info(fmt::format("Save exported to {}", path.filename().string()));
    engine::UserFiles::Offer(path);  // the browser hands it to the player as a download
    return {true, Texts::Format("savetransfer.exported", path.filename().string())};
}

SaveTransfer::Result SaveTransfer::Import(std::string_view name) {
    if (std::string why = CheckName(name); !why.empty()) return {false, why};
    const fs::path path = *ExportPath(name);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {false, Texts::Format("savetransfer.missing", path.filename().string())};
    // On an error file_size returns the largest value of its type, so a file whose size cannot be
    // read is refused here too.
    if (fs::file_size(path, ec) > MaxSaveBytes)
        return {false, Texts::Format("savetransfer.too_large", path.filename().string())};
    const auto text = engine::io::ReadFile(path);
    if (!text) return {false, Texts::Format("savetransfer.not_read", path.filename().string())};
    std::string why;
    std::vector<std::string> setAside;
    // A save can be accepted although some entries were left out. setAside is then not empty, and
    // Adopt picks the message for a partial load.
    auto record = DataManager::ReadSaveText(*text, &why, &setAside);
    if (!record) {
        engine::Log::Error(fmt::format("Import refused: {} does not read as a player record: {}", path.filename().string(), why));
        return {false, Texts::Format("savetransfer.not_a_save", path.filename().string())};
    }
    return Adopt(std::move(*record), !setAside.empty());
}

std::string SaveTransfer::EncodeCode(const UserData& record) {
    UserData stamped = record;
    stamped.UpdateLastDate();
    // DecodeCode undoes these steps in reverse order; codes already handed out stay readable only
    // while the two match.
    return std::string(CodePrefix) + engine::io::Base64Encode(engine::io::Bzip2Compress(stamped.ToJsonText()));
}

std::optional<UserData> SaveTransfer::DecodeCode(std::string_view code, std::string* why,
                                                std::vector<std::string>* setAside) {
    // Callers may pass a null why when they do not need the reason.
    auto fail = [why](std::string reason) -> std::optional<UserData> {
        if (why != nullptr) *why = std::move(reason);
        return std::nullopt;
    };
    // Trimmed before the prefix test, so a blank in front of the code does not make it look
    // foreign.
    code = Trim(code);
    if (!code.starts_with(CodePrefix)) return fail("it is not a save code");
    code.remove_prefix(CodePrefix.size());
    const auto packed = engine::io::Base64Decode(code);
    if (!packed) return fail("the code is damaged (not base64)");
    // The cap is for the unpacked text, because a short code can unpack to a very long one.
    const auto text = engine::io::Bzip2Decompress(*packed, MaxSaveBytes);
    if (!text) return fail("the code is damaged (it does not unpack)");
    return DataManager::ReadSaveText(*text, why, setAside);
}

SaveTransfer::Result SaveTransfer::CopyToClipboard(const UserData& record) {
    if (!engine::Clipboard::SetText(EncodeCode(record))) return {false, Texts::Get("savetransfer.clipboard_refused")};
    return {true, Texts::Get("savetransfer.copied")};
}

SaveTransfer::Result SaveTransfer::PasteFromClipboard() {
    const auto text = engine::Clipboard::GetText();
    if (!text) return {false, Texts::Get("savetransfer.clipboard_empty")};
    std::string why;
    std::vector<std::string> setAside;
    auto record = DecodeCode(*text, &why, &setAside);
    if (!record) {
        // The exact reason goes to the log; the player gets one general message.
        engine::Log::Error("Paste refused: " + why);
        return {false, Texts::Get("savetransfer.clipboard_not_a_save")};
    }
    return Adopt(std::move(*record), !setAside.empty());
}

SaveTransfer::Result SaveTransfer::Adopt(UserData record, bool readInPart) {
    DataManager* manager = DataManager::HasInstance() ? DataManager::Instance() : nullptr;
    // Without a running record there is nothing to replace, so the import stops before any file is
    // touched.
    if (manager == nullptr || manager->Record() == nullptr) return {false, Texts::Get("savetransfer.not_ready")};
    // The current progress goes to the file first, so that writing the new save keeps it as the backup, and
    // into a file of its own, which no later save replaces.
    manager->SaveAllDataToFile();
    const fs::path replaced = DataManager::ReplacedSavePath(engine::UtcClock::NowUnixSeconds());
    // Copies the bytes of the file as it now stands on disk. If that fails it is only logged, and
    // the import goes on.
    if (const auto current = engine::io::ReadFile(UserData::SaveFilePath());
        current && engine::io::WriteFileAtomic(replaced, *current))
        engine::Log::Info(fmt::format("The progress the import replaces was kept as {}", replaced.filename().string()));
    else
        engine::Log::Error("The progress the import replaces could not be kept in a file of its own");
    // A moved save is no time away: no offline reward for the time it spent in a file.
    record.UpdateLastDate();
    record.offlineRewardTime = 0;
    // Written before the swap is requested, so a failed write leaves the running game on its
    // current record. The next line moves the record away, so nothing after it may read it.
    if (!record.SaveDataToTextFile()) return {false, Texts::Get("savetransfer.save_not_written")};
    manager->ReplaceRecordAtNextScene(std::make_unique<UserData>(std::move(record)));
    engine::SceneManager::LoadScene("GameScene");
    engine::Log::Info("Save imported");
    return {true, Texts::Get(readInPart ? "savetransfer.loaded_in_part" : "savetransfer.loaded")};
}
