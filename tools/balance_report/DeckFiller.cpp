/*
 * Assigns skills by writing their type into slots that hold None. A skill already in one of the
 * decks is passed over, so repeated calls do not duplicate it, and one that finds no room is tried
 * again on the next call.
 */
#include "tools/balance_report/DeckFiller.h"

#include "game/model/MySkillSetInfo.h"
#include "game/player/UserData.h"

#include <algorithm>

void DeckFiller::Act(UserData& user) {
    auto& decks = user.activeSkillSetInfoList;
    const int count = static_cast<int>(decks.size());
    for (const MySkillInfo& skill : user.mySkillList) {
        if (skill.level < 1 || skill.type == Enum_SkillType::None) continue;
        const bool inDeck = std::any_of(decks.begin(), decks.end(), [&skill](const MySkillSetInfo& deck) {
            return std::find(deck.types.begin(), deck.types.end(), skill.type) != deck.types.end();
        });
        if (inDeck) continue;
        // The deck in use first, then the ones after it.
        for (int k = 0; k < count; ++k) {
            // Wraps past the end: with three decks and index 2 the order is 2, 0, 1.
            MySkillSetInfo& deck = decks[static_cast<std::size_t>((static_cast<int>(user.activeSkillIndex) + k) % count)];
            auto slot = std::find(deck.types.begin(), deck.types.end(), Enum_SkillType::None);
            if (slot == deck.types.end()) continue;
            *slot = skill.type;
            ++_placed;
            break;
        }
    }
}
