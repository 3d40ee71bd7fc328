/*
 * Keeps running totals in plain public fields, with helpers that raise them without overflow. Play
 * time and coin amounts are added through Sum, which clamps at the 64-bit limits, while Count
 * guards the int counters. Fields hands each stored member to a visitor by name, and equality
 * compares the same thirteen members. A new total therefore has to be added to both lists, and a
 * new coin source to CoinTotal and TotalCoinsEarned as well.
 */
#pragma once

#include "game/model/Enum_CoinSource.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <tuple>

/// The player's lifetime statistics: time played, fights, and coins earned by source. Counters stop at their
/// type's limit rather than wrap. Stored as one member at the end of the save, so a save from before it
/// loads with every count at zero.
struct MyStatisticsInfo {
    std::int64_t playSeconds = 0;
    int killCount = 0;
    int bossKillCount = 0;
    int deathCount = 0;
    int dungeonRunCount = 0;
    int rebirthCount = 0;
    int skillCastCount = 0;
    std::int64_t coinByKill = 0;
    std::int64_t coinByDungeon = 0;
    std::int64_t coinByCoinBonus = 0;
    std::int64_t coinByOfflineReward = 0;
    std::int64_t coinByBattlePass = 0;
    std::int64_t coinByOther = 0;

    /// Adds a frame's play time; the fraction of a second is carried (not stored) until it makes a second.
    void AddPlayTime(double seconds) {
        // Written as a negation so that NaN is rejected too; once added, it would stay in the
        // carry for good.
        if (!(seconds > 0)) return;
        _playCarry += seconds;
        // The cast cuts off the fraction: a carry of 0.75 plus 0.5 makes 1.25, so one second is
        // counted and 0.25 stays.
        const auto whole = static_cast<std::int64_t>(_playCarry);
        _playCarry -= static_cast<double>(whole);
        playSeconds = Sum(playSeconds, whole);
    }
    static void Count(int& counter) {
        if (counter < std::numeric_limits<int>::max()) ++counter;
    }
    void AddCoin(Enum_CoinSource source, int amount) {
        // Zero and negative amounts are ignored, so a source's total never falls here.
        if (amount <= 0) return;
        std::int64_t& total = CoinTotal(source);
        total = Sum(total, amount);
    }
    // Returns a reference so that AddCoin can update the chosen field in place; a value without a
    // case of its own lands in coinByOther.
    std::int64_t& CoinTotal(Enum_CoinSource source) {
        switch (source) {
            case Enum_CoinSource::Kill: return coinByKill;
            case Enum_CoinSource::Dungeon: return coinByDungeon;
            case Enum_CoinSource::CoinBonus: return coinByCoinBonus;
            case Enum_CoinSource::OfflineReward: return coinByOfflineReward;
            case Enum_CoinSource::BattlePass: return coinByBattlePass;
            case Enum_CoinSource::Other: break;
        }
        return coinByOther;
    }
    std::int64_t CoinTotal(Enum_CoinSource source) const {
        // The cast selects the non-const overload, which only picks a field and changes nothing;
        // without it this call would recurse endlessly.
        return const_cast<MyStatisticsInfo&>(*this).CoinTotal(source);
    }
    std::int64_t TotalCoinsEarned() const {
        std::int64_t total = 0;
        for (std::int64_t part : {coinByKill, coinByDungeon, coinByCoinBonus, coinByOfflineReward, coinByBattlePass,
                                  coinByOther})
            total = Sum(total, part);
        return total;
    }

    // Not defaulted, because that would also compare _playCarry, and a record would differ from
    // its reloaded copy by an unsaved fraction.
    bool operator==(const MyStatisticsInfo& other) const {
        auto tie = [](const MyStatisticsInfo& s) {
            return std::tuple(s.playSeconds, s.killCount, s.bossKillCount, s.deathCount, s.dungeonRunCount,
                              s.rebirthCount, s.skillCastCount, s.coinByKill, s.coinByDungeon, s.coinByCoinBonus,
                              s.coinByOfflineReward, s.coinByBattlePass, s.coinByOther);
        };
        return tie(*this) == tie(other);
    }

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("playSeconds", self.playSeconds);
        visit("killCount", self.killCount);
        visit("bossKillCount", self.bossKillCount);
        visit("deathCount", self.deathCount);
        visit("dungeonRunCount", self.dungeonRunCount);
        visit("rebirthCount", self.rebirthCount);
        visit("skillCastCount", self.skillCastCount);
        visit("coinByKill", self.coinByKill);
        visit("coinByDungeon", self.coinByDungeon);
        visit("coinByCoinBonus", self.coinByCoinBonus);
        visit("coinByOfflineReward", self.coinByOfflineReward);
        visit("coinByBattlePass", self.coinByBattlePass);
        visit("coinByOther", self.coinByOther);
    }

private:
    static std::int64_t Sum(std::int64_t total, std::int64_t amount) {
        constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
        constexpr std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
        // Compares against the limit before adding, since signed overflow is undefined: with total
        // at top - 3 and amount 5, total exceeds top - 5 and top is returned.
        if (amount > 0 && total > top - amount) return top;
        if (amount < 0 && total < bottom - amount) return bottom;
        return total + amount;
    }
    double _playCarry = 0.0;  // not stored
};
