#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Which language the game speaks: the player's choice in the settings popup when there is one, else the
/// device's language when the game has a text table for it, else English.
class LanguageSetting final {
public:
    /// The stored setting holding the player's choice (a language code).
    static constexpr const char* PrefsKey = "Language";

    /// Makes the stored or the device's language current (start-up).
    static void Apply();
    /// The player chose `code`: it becomes current at once and is stored. False when there is no such table.
    static bool Choose(std::string_view code);
    /// The languages the player can choose from, with each one's name in its own language.
    struct Choice {
        std::string code;
        std::string name;
    };
    static std::vector<Choice> Choices();
};
