#pragma once

#include <string>

class UserData;

/// The balance report's crafter, every ten game seconds once crafting is open: makes, for each kind, the best
/// recipe it can afford whose item is at least as good as the worn one (or is the spare a better recipe
/// consumes), wears the best pieces through automatic equipping, and discards the pieces it will never wear
/// nor consume.
class CraftingPlayer final {
public:
    struct Counts {
        int crafted = 0;
        int slotChanges = 0;
        int discarded = 0;
    };

    static constexpr double ActSeconds = 10.0;

    void Act(UserData& user, double seconds);
    const Counts& counts() const { return _counts; }
    std::string Summary() const;

private:
    bool CraftBest(UserData& user, int kind);
    void Equip(UserData& user);
    void Discard(UserData& user);

    Counts _counts;
    double _next = 0.0;
    double _firstCraft = -1.0;
};
