/*
 * Puts the tag in brackets before each message and passes it to the engine's log; the instance's
 * own flag holds back plain messages but not errors.
 */
#include "game/framework/core/TLog.h"

#include "engine/core/Log.h"

namespace TrellFramework {

TLog::TLog(std::string tag, bool logEnable)
    : sTag(tag.empty() ? std::string("TrellFramework.TLog") : std::move(tag)), isLogEnabled(logEnable) {
    engine::Log::SetEnabled(logEnable);
}

void TLog::Log(std::string_view msg) const {
    if (isLogEnabled) engine::Log::Info(fmt::format("[{}] {}", sTag, msg));
}

void TLog::LogError(std::string_view msg) const { engine::Log::Error(fmt::format("[{}] {}", sTag, msg)); }

}  // namespace TrellFramework
