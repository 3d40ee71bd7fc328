// The player record's save file: written and read here, apart from the rules, because nlohmann is slow to
// compile.
#include "game/player/UserData.h"

#include "game/model/ModelJson.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"

std::string UserData::ToJsonText() const {
    ModelJson::Json j;
    ModelJson::Write(j, *this);
    // Replace rather than throw on a string that is not UTF-8 (a server id, say): the save must always be
    // written.
    return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<UserData> UserData::FromJsonText(std::string_view text, std::string* error) {
    const std::string file(SaveFileName);
    try {
        const ModelJson::Json j = ModelJson::Parse(text, file);
        if (!j.is_object()) throw DataLoadError(file + ": expected a JSON object");
        ModelJson::Reader reader(file, ModelJson::ReadOptions{.acceptNullRecord = true});
        UserData data;
        reader.ReadRoot(j, data);
        return data;
    } catch (const DataLoadError& e) {
        if (error != nullptr) *error = e.what();
        return std::nullopt;
    }
}

std::filesystem::path UserData::SaveFilePath() { return engine::Paths::PersistentDataPath() / SaveFileName; }

bool UserData::SaveDataToTextFile() {
    const auto path = SaveFilePath();
    // Keep the previous save as the backup, but only when it still reads: a torn or broken file must not
    // replace a good backup.
    if (auto previous = engine::io::ReadFile(path); previous && FromJsonText(*previous)) {
        if (!engine::io::WriteFileAtomic(path.parent_path() / BackupFileName, *previous))
            engine::Log::Error("Save User Data: could not keep the backup");
    }
    if (!engine::io::WriteFileAtomic(path, ToJsonText())) {
        engine::Log::Error("Save User Data failed");
        return false;
    }
    engine::Log::Info("Save User Data");
    return true;
}
