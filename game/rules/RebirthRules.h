#pragma once

class AuraBaseData;
class UserData;

/// The arithmetic of rebirth, shared by the rebirth tab and the tools that play the game: the points a
/// rebirth earns from the stage reached, and how earned points fill the rebirth-level gauge.
class RebirthRules final {
public:
    /// A rebirth is offered only past this stage.
    static constexpr int MinStageExclusive = 30;
    /// Every full this-many stages adds as many bonus points.
    static constexpr int BonusStages = 30;
    /// Each rebirth level adds this many percent to power and HP.
    static constexpr int PercentPerLevel = 5;

    /// The stage plus 30 for each full 30 stages: stage 45 earns 75, stage 60 earns 120.
    static int EarnPoint(int stageNum);
    static bool CanRebirth(int stageNum) { return stageNum > MinStageExclusive; }
    /// Adds `earned` to the gauge and takes as many levels as it pays for; the remainder stays in the
    /// gauge. Returns the levels gained.
    static int AddRebirthPoints(UserData& user, int earned, const AuraBaseData& auras);

    /// A rebirth level and the points toward the next.
    struct Gauge {
        int level = 0;
        int points = 0;
    };
    /// Where `earned` points would bring the gauge `from`, without changing anything.
    static Gauge Fill(Gauge from, int earned, const AuraBaseData& auras);
};
