#pragma once

#include <filesystem>

/// Monster caps and the per-stage growth of monster and boss values. A monster on stage n carries its table
/// values plus n x the matching addition.
class StageRelatedData {
public:
    /// The most monsters alive at once.
    int MaxActiveMonsterOnStage() const { return maxActiveMonsterOnStage; }
    /// Cap of a normal stage's monster count.
    int MaxTotalMonsterOnStage() const { return maxTotalMonsterOnStage; }
    int AdditionalPowerValueMonster() const { return additionalPowerValueMonster; }
    int AdditionalHpValueMonster() const { return additionalHpValueMonster; }
    /// Carried in the table; the game does not read it.
    float AdditionalMoveSpeedValueMonster() const { return additionalMoveSpeedValueMonster; }
    int AdditionalCoinValueMonster() const { return additionalCoinValueMonster; }
    int AdditionalPowerValueBoss() const { return additionalPowerValueBoss; }
    int AdditionalHpValueBoss() const { return additionalHpValueBoss; }
    int AdditionalCoinValueBoss() const { return additionalCoinValueBoss; }

    /// Reads "StageRelatedData.json" from the folder; throws DataLoadError naming the file and the member.
    static StageRelatedData Load(const std::filesystem::path& dataDir);

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("maxActiveMonsterOnStage", self.maxActiveMonsterOnStage);
        visit("maxTotalMonsterOnStage", self.maxTotalMonsterOnStage);
        visit("additionalPowerValueMonster", self.additionalPowerValueMonster);
        visit("additionalHpValueMonster", self.additionalHpValueMonster);
        visit("additionalMoveSpeedValueMonster", self.additionalMoveSpeedValueMonster);
        visit("additionalCoinValueMonster", self.additionalCoinValueMonster);
        visit("additionalPowerValueBoss", self.additionalPowerValueBoss);
        visit("additionalHpValueBoss", self.additionalHpValueBoss);
        visit("additionalCoinValueBoss", self.additionalCoinValueBoss);
    }

private:
    int maxActiveMonsterOnStage = 0;
    int maxTotalMonsterOnStage = 0;
    int additionalPowerValueMonster = 0;
    int additionalHpValueMonster = 0;
    float additionalMoveSpeedValueMonster = 0;
    int additionalCoinValueMonster = 0;
    int additionalPowerValueBoss = 0;
    int additionalHpValueBoss = 0;
    int additionalCoinValueBoss = 0;
};
