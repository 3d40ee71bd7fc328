// The player record's save file: written and read here, apart from the rules, because nlohmann is slow to
// compile.
#include "game/player/UserData.h"

#include "game/model/ModelJson.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"

#include <cerrno>

std::string UserData::ToJsonText() const {
    // Written straight to text (no JSON tree in between); a string that is not UTF-8 (a server id, say) is
    // replaced rather than thrown on: the save must always be written.
    return ModelJson::WriteText(*this, 2);
}

namespace {

// Far above what a player gathers, far below what would hold start-up up: a longer list is not a save of
// this game. Worn slots and decks keep their places when one does not read.
const std::vector<ModelJson::ListRule> kSaveLists = {
    {"myHeroList", 256},          {"myEquipList", 30'000},        {"finalAbilityInfoList", 64},
    {"mySkillList", 256},         {"activeSkillSetInfoList", 16, true}, {"activeEquipInfoList", 16, true},
    {"myMaterialInfo", 256},      {"myDungeonInfo", 256},         {"myBattlePassRewardIdx", 10'000},
};

}  // namespace

std::optional<UserData> UserData::FromJsonText(std::string_view text, std::string* error,
                                               std::vector<std::string>* setAside) {
    const std::string file(SaveFileName);
    try {
        const ModelJson::Json j = ModelJson::Parse(text, file);
        if (!j.is_object()) throw DataLoadError(file + ": expected a JSON object");
        ModelJson::Reader reader(file, ModelJson::ReadOptions{.acceptNullRecord = true,
                                                              .setAsideUnreadableEntries = true,
                                                              .listRules = &kSaveLists,
                                                              .maxListEntries = 1000});
        UserData data;
        reader.ReadRoot(j, data);
        if (setAside != nullptr) *setAside = reader.SetAside();
        return data;
    } catch (const DataLoadError& e) {
        if (error != nullptr) *error = e.what();
        return std::nullopt;
    }
}

std::filesystem::path UserData::SaveFilePath() { return engine::Paths::PersistentDataPath() / SaveFileName; }

namespace {

// The save file last written or read whole by this process, told apart from any later version by its stamp.
struct VouchedSave {
    std::filesystem::path path;
    engine::io::FileStamp stamp;
};
std::optional<VouchedSave> g_vouched;

bool IsVouched(const std::filesystem::path& path) {
    if (!g_vouched || g_vouched->path != path) return false;
    const auto stamp = engine::io::StampOf(path);
    return stamp && *stamp == g_vouched->stamp;
}

}  // namespace

void UserData::VouchForSaveFile() {
    const auto path = SaveFilePath();
    if (const auto stamp = engine::io::StampOf(path)) g_vouched = VouchedSave{path, *stamp};
}

bool UserData::SaveDataToTextFile() {
    const auto path = SaveFilePath();
    // The previous save becomes the backup only when it is known good: a torn or broken file must not
    // replace a good backup. One this process wrote or read is renamed; any other is read once to check.
    bool keepBackup = IsVouched(path);
    if (!keepBackup) {
        const auto previous = engine::io::ReadFile(path);
        keepBackup = previous && FromJsonText(*previous);
    }
    _saveErrorNumber = 0;
    if (!engine::io::WriteFileAtomicKeepingBackup(path, ToJsonText(), path.parent_path() / BackupFileName, keepBackup,
                                                  &_saveErrorNumber)) {
        if (_saveErrorNumber == 0) _saveErrorNumber = EIO;
        engine::Log::Error("Save User Data failed");
        return false;
    }
    VouchForSaveFile();
    engine::Log::Info("Save User Data");
    return true;
}
