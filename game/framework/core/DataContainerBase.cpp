/*
 * Saves a record by asking the subclass for its JSON and writing it under the persistent-data
 * folder, compressed or as plain text.
 */
#include "game/framework/core/DataContainerBase.h"

#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"
#include "game/framework/core/ZipUtil.h"

namespace TrellFramework {

// The record starts as not ready; setting _isDataReady is left to the subclass.
DataContainerBase::DataContainerBase(bool bCompression, std::string fileName, std::string typeName)
    : myLog(std::move(typeName), true), _compression(bCompression), _fileName(std::move(fileName)) {}

void DataContainerBase::SaveDataToTextFile() {
    const auto path = engine::Paths::PersistentDataPath() / _fileName;
    const std::string text = ToJsonText();
    if (_compression)
        ZipUtil::CompressBytesToFile(text, path.string(), 1);
    else
        engine::io::WriteFileAtomic(path, text);
}

}  // namespace TrellFramework
