#pragma once

#include "game/model/Enum_AbilityType.h"
#include "game/model/Enum_Grade.h"
#include "game/model/Enum_MaterialDropPercentType.h"

#include <chrono>
#include <cstdint>
#include <string>

/// Shared number and time formats, the loot rolls, the offline test and the Unix-time conversion.
class UtilityFunctions final {
public:
    using DateTime = std::chrono::system_clock::time_point;

    /// 1970-01-01 00:00:00 UTC.
    static const DateTime minTime;

    /// Thousands separators, no decimals: 1234567 gives "1,234,567"; a negative number keeps its sign.
    static std::string GetAmountWithComma(std::int64_t amount);
    /// "mm:ss" below an hour, else "hh:mm:ss" with the hours not limited to two digits.
    static std::string GetTimeString(int seconds);
    /// "mm" + "m" below an hour, else "hh" + "h " + "mm" + "m".
    static std::string GetTimeStringHM(int seconds);
    /// How many pieces of one material a kill on this stage drops. Throws std::out_of_range naming "type"
    /// for a value outside the enumeration.
    static int GenMaterialAmount(Enum_MaterialDropPercentType type, int stage);
    /// The grade of a newly crafted item: 50 % Common, 30 % Rare, 10 % Unique, 6 % Legend, 4 % Epic.
    static Enum_Grade GetRandomGrade();
    /// True when the device reports that the internet is not reachable by any network.
    static bool IsOffline();
    /// Display name of an ability; "" for None. Throws std::out_of_range naming "type" outside the
    /// enumeration.
    static std::string GetAbilName(Enum_AbilityType type);
    /// Seconds since 1970-01-01 UTC, rounded to the nearest second (an exact half to the even neighbour).
    static std::int64_t ToUnixTime(DateTime date);

    static constexpr int MaterialRollRange = 10'000'000;
    static constexpr int GradeRollRange = 100;
};
