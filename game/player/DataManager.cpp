#include "game/player/DataManager.h"

#include "engine/core/Log.h"
#include "engine/core/UtcClock.h"
#include "engine/io/AtomicFile.h"
#include "game/player/DefineValues.h"
#include "game/player/PlayerEvents.h"
#include "game/player/PlayerNotices.h"

#include <fmt/format.h>

namespace fs = std::filesystem;

fs::path DataManager::DefaultSavePath() {
    return engine::Paths::AssetPath() / std::string(DefineValues::DEF_CacheFolder) /
           std::string(DefineValues::DEF_UserInfoCacheFileName);
}

namespace {

// The save's name plus `.<what>-<time>`, with a number added when that file exists already.
fs::path BesideTheSave(std::string_view what, std::int64_t unixSeconds) {
    const fs::path save = ::UserData::SaveFilePath();
    const std::string base = fmt::format("{}.{}-{}", save.filename().string(), what, unixSeconds);
    fs::path candidate = save.parent_path() / base;
    for (int n = 2; fs::exists(candidate); ++n) candidate = save.parent_path() / fmt::format("{}-{}", base, n);
    return candidate;
}

}  // namespace

fs::path DataManager::BrokenSavePath(std::int64_t unixSeconds) { return BesideTheSave("broken", unixSeconds); }

fs::path DataManager::ReplacedSavePath(std::int64_t unixSeconds) { return BesideTheSave("replaced", unixSeconds); }

::UserData* DataManager::UserData() const {
    DataManager* live = Instance();
    return live ? live->userData.get() : nullptr;
}

::UserData* DataManager::Current() {
    // Asked first, so Instance() is called only when a manager exists.
    if (!HasInstance()) return nullptr;
    DataManager* live = Instance();
    return live ? live->userData.get() : nullptr;
}

void DataManager::InitAllData() { LoadDataOffline(); }

void DataManager::RemoveStaleTemporaryFiles() {
    // A write cut short by a crash leaves its temporary file behind (the file itself stays whole): every
    // one of ours in the data folder goes, the save's, the settings', the unsent messages' and the rest.
    const int removed = engine::io::RemoveLeftoverTemporaryFiles(::UserData::SaveFilePath().parent_path());
    if (removed > 0) engine::Log::Info(fmt::format("Removed {} leftover temporary files", removed));
}

void DataManager::LoadDataOffline() {
    isReady = false;
    _toldSetAside = false;
    _loadError.clear();
    RemoveStaleTemporaryFiles();
    fs::path path = ::UserData::SaveFilePath();
    const bool fromPrivateFile = fs::exists(path);
    if (!fromPrivateFile) path = DefaultSavePath();
    ZipUtil* zip = ZipUtil::Instance();
    if (!zip) return;  // quitting
    engine::Ref<DataManager> self(this);
    zip->DownloadDataFromPath(path.string(), [self, fromPrivateFile](const std::string& text) {
        if (self) self->OnSaveText(text, fromPrivateFile);
    });
}

std::optional<::UserData> DataManager::ReadSaveText(std::string_view text, std::string* why,
                                                   std::vector<std::string>* setAside) {
    if (text.empty()) {
        if (why != nullptr) *why = "the file is empty";
        return std::nullopt;
    }
    if (text.size() > MaxSaveBytes) {
        if (why != nullptr) *why = fmt::format("{} bytes, more than a save can hold", text.size());
        return std::nullopt;
    }
    std::vector<std::string> unread;
    auto record = ::UserData::FromJsonText(text, why, &unread);
    if (!record) return record;
    for (const std::string& entry : unread) engine::Log::Error(fmt::format("Save entry set aside: {}", entry));
    if (setAside != nullptr) *setAside = std::move(unread);
    // A record that parses may still not be a player: mend what can be mended, refuse what cannot.
    std::vector<std::string> changes;
    const bool playable = record->SettleUnsound(changes, engine::UtcClock::NowUnixSeconds());
    if (!playable) {
        if (why != nullptr) *why = changes.empty() ? std::string("nothing playable is left") : changes.back();
        return std::nullopt;
    }
    for (const std::string& change : changes) engine::Log::Error(fmt::format("Unsound save mended: {}", change));
    return record;
}

void DataManager::ReplaceRecordAtNextScene(std::unique_ptr<::UserData> record) { _waitingRecord = std::move(record); }

void DataManager::AdoptWaitingRecord() {
    if (!_waitingRecord) return;
    // The previous record is destroyed here, so pointers obtained earlier from UserData(),
    // Current() or Record() become invalid. The move also empties the waiting slot, making a
    // second call do nothing.
    userData = std::move(_waitingRecord);
    engine::Log::Info("Load Data");
}

bool DataManager::TryUse(const fs::path& path, std::string_view text) {
    std::string why;
    std::vector<std::string> setAside;
    auto record = ReadSaveText(text, &why, &setAside);
    if (!record) {
        engine::Log::Error(fmt::format("{} does not read as a player record: {}", path.filename().string(), why));
        return false;
    }
    if (!setAside.empty()) {
        // The next save no longer holds what was left out: the file as it was stays beside it.
        const fs::path aside = BrokenSavePath(engine::UtcClock::NowUnixSeconds());
        if (engine::io::WriteFileAtomic(aside, text))
            engine::Log::Error(fmt::format("{} read in part; the whole file was kept aside as {}",
                                           path.filename().string(), aside.filename().string()));
        TellSetAside();
    }
    userData = std::make_unique<::UserData>(std::move(*record));
    _loadedFrom = path;
    if (path == ::UserData::SaveFilePath()) ::UserData::VouchForSaveFile();
    return true;
}

void DataManager::TellSetAside() {
    if (_toldSetAside) return;
    _toldSetAside = true;
    PlayerNotices::Post(PlayerNotices::SaveSetAside());
}

void DataManager::OnSaveText(const std::string& text, bool fromPrivateFile) {
    const fs::path savePath = ::UserData::SaveFilePath();
    if (fromPrivateFile) {
        if (!TryUse(savePath, text)) {
            // Never throw progress away silently: keep the unreadable file for a look, go on from the backup.
            const fs::path aside = BrokenSavePath(engine::UtcClock::NowUnixSeconds());
            std::error_code ec;
            fs::rename(savePath, aside, ec);
            if (ec)
                engine::Log::Error(fmt::format("The unreadable save could not be kept aside: {}", ec.message()));
            else
                engine::Log::Error(fmt::format("The unreadable save was kept aside as {}", aside.filename().string()));
            if (RecoverFromFallbacks()) TellSetAside();
        }
    } else if (text.empty() || !TryUse(DefaultSavePath(), text)) {
        _loadError = fmt::format("The default save {}{} is missing or unreadable: the game cannot start.",
                                 DefineValues::DEF_CacheFolder, DefineValues::DEF_UserInfoCacheFileName);
        engine::Log::Error(_loadError);
    }
    FinishLoad();
}

bool DataManager::RecoverFromFallbacks() {
    const fs::path backup = ::UserData::SaveFilePath().parent_path() / std::string(::UserData::BackupFileName);
    // A backup that is missing and one that does not parse are treated alike: both move on to the
    // default copy.
    if (auto text = engine::io::ReadFile(backup); text && TryUse(backup, *text)) {
        engine::Log::Error("Starting from the backup of the previous save");
        return true;
    }
    if (auto text = engine::io::ReadFile(DefaultSavePath()); text && TryUse(DefaultSavePath(), *text)) {
        engine::Log::Error("No readable backup: starting from the default save");
        return true;
    }
    _loadError = fmt::format("Neither the save, its backup nor the default save {}{} can be read: the game cannot start.",
                             DefineValues::DEF_CacheFolder, DefineValues::DEF_UserInfoCacheFileName);
    engine::Log::Error(_loadError);
    return false;
}

void DataManager::FinishLoad() {
    engine::Log::Info("Load Data");
    isReady = true;
    if (PlayerEvents::recordLoaded) PlayerEvents::recordLoaded(*this);
}

void DataManager::SaveAllDataToFile() {
    // The container shares the save file's name; written first it would only be overwritten by the record
    // below, and without a record it would replace the player's save. So it is written only to a file of
    // its own.
    if (userInfoContainer && userInfoContainer->FileName() != ::UserData::SaveFileName)
        userInfoContainer->SaveDataToTextFile();
    SavePlayerRecord();
    if (PlayerEvents::dataSaved) PlayerEvents::dataSaved();
}

int DataManager::AddBeforeSave(std::function<void(bool quitting)> fn) {
    _beforeSave.emplace_back(_nextBeforeSaveId, std::move(fn));
    return _nextBeforeSaveId++;
}

void DataManager::RemoveBeforeSave(int id) {
    std::erase_if(_beforeSave, [id](const auto& entry) { return entry.first == id; });
}

void DataManager::SavePlayerRecord() {
    // Over a copy: a hook may remove itself.
    const auto hooks = _beforeSave;
    for (const auto& [id, fn] : hooks)
        if (fn) fn(_quitting);
    if (::UserData* record = _waitingRecord ? _waitingRecord.get() : userData.get()) {
        record->UpdateLastDate();
        // A failed save changes nothing on disk and is tried again at the next one; the player is told.
        if (!record->SaveDataToTextFile()) PlayerNotices::Post(PlayerNotices::SaveFailed(record->SaveErrorNumber()));
    }
}

// Losing focus saves with a fresh date; regaining it updates the record's offline time, which
// needs a loaded record.
void DataManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        SaveAllDataToFile();
    else if (userData)
        userData->UpdateOfflineTimeInfo();
}

void DataManager::HandleAppQuit() {
    Singleton::HandleAppQuit();
    _quitting = true;
    SaveAllDataToFile();
}
