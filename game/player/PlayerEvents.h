#pragma once

#include <functional>

class DataManager;

/// What the player record and its manager tell the services above them (analytics, sound, reminders),
/// which this folder may not include. The scene registration connects each one (ConnectPlayerServices);
/// unset, nothing is told. Each runs after the change it reports.
struct PlayerEvents final {
    /// The player reached `level`.
    static inline std::function<void(int level)> playerLevel;
    /// The player stood on a stage for the first time; `stageNumMax` is his new highest.
    static inline std::function<void(int stageNumMax)> stageFirst;
    /// The manager's record is loaded (the volumes live in it).
    static inline std::function<void(DataManager& manager)> recordLoaded;
    /// The manager wrote the record (the reminders are scheduled for the time away).
    static inline std::function<void()> dataSaved;
};
