#pragma once

#include "game/framework/core/TLog.h"

#include <string>

namespace TrellFramework {

/// Base of records that save themselves as JSON to a file of their own in the persistent-data folder.
class DataContainerBase {
public:
    /// `typeName` is the concrete class's full name: the logger's tag.
    DataContainerBase(bool bCompression, std::string fileName, std::string typeName);
    virtual ~DataContainerBase() = default;

    /// Writes the record's JSON text as the whole file: compressed in the length-prefixed bzip2
    /// format when `compression` is set, plain text otherwise.
    virtual void SaveDataToTextFile();
    /// The record's JSON text (the persisted fields only).
    virtual std::string ToJsonText() const = 0;

    bool IsDataReady() const { return _isDataReady; }
    const std::string& FileName() const { return _fileName; }
    bool compression() const { return _compression; }

protected:
    TLog myLog;
    bool _isDataReady = false;

private:
    bool _compression;
    std::string _fileName;
};

}  // namespace TrellFramework
