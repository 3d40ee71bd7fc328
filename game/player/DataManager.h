#pragma once

#include <string>

/// Owns the player record, loads it at start-up and saves it when the app loses focus or quits.
/// (For now only the user id of outgoing server messages lives here.)
class DataManager final {
public:
    /// The user id outgoing server messages carry: always empty, whatever the player record holds.
    static std::string GetQVUID() { return {}; }
};
