#pragma once

/// Debug operations on the stored player.
class ClearAllSettings final {
public:
    /// Deletes the save file (the default copy stays), so the next start begins a new player.
    static void ResetUserData();
};
