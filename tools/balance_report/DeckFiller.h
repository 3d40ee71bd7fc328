#pragma once

class UserData;

/// The balance report's player's skill decks, once a game second: every unlocked skill that sits in no deck
/// goes into the first free slot of the deck in use, or of the next deck with room. The automatic skills cast
/// from the deck in use, so what the skill dungeon unlocks comes into play.
class DeckFiller final {
public:
    void Act(UserData& user);
    int placed() const { return _placed; }

private:
    int _placed = 0;
};
