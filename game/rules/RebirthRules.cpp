#include "game/rules/RebirthRules.h"

#include "game/model/AuraBaseData.h"
#include "game/player/SaturatingMath.h"
#include "game/player/UserData.h"

int RebirthRules::EarnPoint(int stageNum) {
    return SaturatingMath::Add(stageNum, SaturatingMath::Mul(BonusStages, stageNum / BonusStages));
}

int RebirthRules::AddRebirthPoints(UserData& user, int earned, const AuraBaseData& auras) {
    user.rebirthPoint = SaturatingMath::Add(user.rebirthPoint, earned);
    int gained = 0;
    int cost = auras.GetRebirthLvUpPoint(user.rebirthLv);
    // A cost of nothing (broken designer data) would never end the loop: such a level is not gained.
    while (cost > 0 && user.rebirthPoint >= cost) {
        user.rebirthLv += 1;
        user.rebirthPoint -= cost;
        ++gained;
        cost = auras.GetRebirthLvUpPoint(user.rebirthLv);
    }
    return gained;
}
