#pragma once

#include "game/framework/core/Singleton.h"
#include "game/player/UserData.h"
#include "game/player/UserInfoContainer.h"
#include "game/framework/core/ZipUtil.h"

#include "engine/core/Paths.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Owns the one player record: loads it from the save file at start-up (the packaged default copy on a
/// first start) and writes it back whenever the app loses focus or quits.
///
/// A save that does not read is kept aside under a new name, and the game goes on from the backup of the
/// previous good save, else from the default copy, with an error in the log. Only when the default copy
/// itself is missing or unreadable does the manager become ready without a record; LoadError() says why.
class DataManager final : public TrellFramework::Singleton<DataManager> {
public:
    /// The packaged default save, inside the asset folder.
    static std::filesystem::path DefaultSavePath();
    /// Where an unreadable save is kept aside: the save's name plus ".broken-" and the time, made unique.
    static std::filesystem::path BrokenSavePath(std::int64_t unixSeconds);
    /// Where the progress an import replaces is kept: the save's name plus ".replaced-" and the time.
    static std::filesystem::path ReplacedSavePath(std::int64_t unixSeconds);

    /// The user id outgoing server messages carry: always empty, whatever the player record holds.
    static std::string GetQVUID() { return {}; }

    bool IsReady() const { return isReady; }
    void InitAllData();
    /// Starts loading the player file; ready once the attempt has finished, with or without a record.
    void LoadDataOffline();
    /// Stamps and writes the player record, then rebuilds the reminder schedule for the time away.
    void SaveAllDataToFile();
    /// Stamps and writes the player record alone, as soon as something worth keeping was paid (an advert's
    /// reward, a run settled): a crash right after it keeps the payment.
    void SavePlayerRecord();
    /// Runs `fn` before every write of the record, told whether the app is quitting: whoever holds progress
    /// the record does not have yet (a dungeon run under way) puts it in. Returns an id for RemoveBeforeSave.
    int AddBeforeSave(std::function<void(bool quitting)> fn);
    void RemoveBeforeSave(int id);

    void OnApplicationFocus(bool hasFocus) override;
    void HandleAppQuit() override;

    /// The player record of the live manager; nullptr when there is none.
    ::UserData* UserData() const;
    /// The same without a manager at hand (menus built outside a game scene): nullptr when none exists.
    static ::UserData* Current();
    /// This manager's own record (nullptr before loading, or when start-up cannot go on).
    ::UserData* Record() const { return userData.get(); }
    /// Why there is no record after loading; empty when there is one.
    const std::string& LoadError() const { return _loadError; }
    /// Which file the record came from.
    const std::filesystem::path& LoadedFrom() const { return _loadedFrom; }

    /// The largest save text read; a larger one is refused before it is parsed.
    static constexpr std::size_t MaxSaveBytes = 8u << 20;

    /// Reads a save's text as start-up does: nothing, with the reason in why, for text that start-up would
    /// refuse. List entries that did not read and were left out are logged and described in `setAside`.
    /// Every save that comes in from outside goes through this one check.
    static std::optional<::UserData> ReadSaveText(std::string_view text, std::string* why = nullptr,
                                                  std::vector<std::string>* setAside = nullptr);
    /// Makes `record` the player record when the game scene is next built (the live scene holds the current
    /// one until then). Saving in between writes the waiting record.
    void ReplaceRecordAtNextScene(std::unique_ptr<::UserData> record);
    /// Called by the game scene's builder, before anything reads the record.
    void AdoptWaitingRecord();

    /// Loads another cache record of the same kind (`T::FromJsonText`): the persistent-data file, else the
    /// default copy. The callback gets nothing for an empty or unreadable text.
    template <class T>
    void LoadDataFromCache(bool isCompressed, const std::string& fileName, std::function<void(std::optional<T>)> callback);

    std::unique_ptr<UserInfoContainer> userInfoContainer;

private:
    void OnSaveText(const std::string& text, bool fromPrivateFile);
    /// The backup, then the default copy. False when neither gives a record.
    bool RecoverFromFallbacks();
    bool TryUse(const std::filesystem::path& path, std::string_view text);
    void FinishLoad();
    /// Tells the player, once a start, that part of the save was kept aside.
    void TellSetAside();
    static void RemoveStaleTemporaryFiles();

    std::unique_ptr<::UserData> userData;
    std::unique_ptr<::UserData> _waitingRecord;
    std::vector<std::pair<int, std::function<void(bool)>>> _beforeSave;
    int _nextBeforeSaveId = 1;
    bool _quitting = false;
    bool isReady = false;
    bool _toldSetAside = false;
    std::string _loadError;
    std::filesystem::path _loadedFrom;
};

template <class T>
void DataManager::LoadDataFromCache(bool isCompressed, const std::string& fileName,
                                    std::function<void(std::optional<T>)> callback) {
    auto path = engine::Paths::PersistentDataPath() / fileName;
    if (!std::filesystem::exists(path)) path = DefaultSavePath().parent_path() / fileName;
    auto parse = [](const std::string& text) -> std::optional<T> {
        if (text.empty()) return std::nullopt;
        return T::FromJsonText(text);
    };
    if (isCompressed) {
        if (callback) callback(parse(ZipUtil::DecompressBytesFromFile(path.string())));
        return;
    }
    ZipUtil* zip = ZipUtil::Instance();
    if (!zip) return;
    zip->DownloadDataFromPath(path.string(), [callback, parse](const std::string& text) {
        if (callback) callback(parse(text));
    });
}
