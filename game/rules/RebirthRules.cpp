/*
 * Computes the points a rebirth earns and turns them into levels, with saturating sums so that
 * huge values do not wrap. AddRebirthPoints stores what Fill works out.
 */
#include "game/rules/RebirthRules.h"

#include "game/model/AuraBaseData.h"
#include "game/player/SaturatingMath.h"
#include "game/player/UserData.h"

int RebirthRules::EarnPoint(int stageNum) {
    // The integer division drops a partial block: stage 59 earns 59 + 30 = 89.
    return SaturatingMath::Add(stageNum, SaturatingMath::Mul(BonusStages, stageNum / BonusStages));
}

int RebirthRules::AddRebirthPoints(UserData& user, int earned, const AuraBaseData& auras) {
    const Gauge after = Fill({user.rebirthLv, user.rebirthPoint}, earned, auras);
    // Taken before the stored level is overwritten, or the gain would be 0.
    const int gained = after.level - user.rebirthLv;
    user.rebirthLv = after.level;
    user.rebirthPoint = after.points;
    return gained;
}

RebirthRules::Gauge RebirthRules::Fill(Gauge from, int earned, const AuraBaseData& auras) {
    Gauge g = from;
    g.points = SaturatingMath::Add(g.points, earned);
    // The cost is read again after each level. With costs of 10 and then 20, 35 points buy two
    // levels and leave 5, if the third costs more.
    int cost = auras.GetRebirthLvUpPoint(g.level);
    // A cost of nothing (broken designer data) would never end the loop: such a level is not gained.
    while (cost > 0 && g.points >= cost) {
        g.level += 1;
        g.points -= cost;
        cost = auras.GetRebirthLvUpPoint(g.level);
    }
    return g;
}
