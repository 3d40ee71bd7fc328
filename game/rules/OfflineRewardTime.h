#pragma once

class UserData;

/// The offline time owed at game start: the seconds the offline tab still owed when the app quit with it
/// open unpaid are kept in a stored setting until the next start adds them back.
class OfflineRewardTime final {
public:
    /// The stored setting holding the seconds still owed while the tab is open unpaid.
    static constexpr const char* UnpaidSecondsKey = "OfflineRewardUnpaid";

    /// Adds the seconds owed by a visit that ended unpaid (the app quit with the tab open) to the offline
    /// time, at most 12 hours, and forgets them. Runs at game start before the tab may open.
    static void TakeUnpaidTime(UserData& user);
};
