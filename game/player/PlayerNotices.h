#pragma once

#include <deque>
#include <string>
#include <string_view>

/// Short messages for the player from below the screens (the save, start-up): posted here, shown by the
/// notice banner of the game scene, which takes them in order.
class PlayerNotices final {
public:
    /// Part of the save (or all of it) did not read and was kept aside in a file of its own.
    static std::string SaveSetAside();
    /// The save could not be written, for the reason `errorNumber` (an errno value) gives.
    static std::string SaveFailed(int errorNumber);

    /// Queues `text`, unless the same text already waits.
    static void Post(std::string text);
    /// The oldest waiting text, removed; "" when none waits.
    static std::string Take();
    static bool Empty() { return Queue().empty(); }
    static void Clear() { Queue().clear(); }

private:
    static std::deque<std::string>& Queue();
};
