/*
 * Turns amounts and durations into display text, rolls material drops and item grades, names
 * abilities and converts clock times to whole Unix seconds. The functions keep no state of their
 * own and need no order of calls; the two rolls draw from the engine's random source. Each roll
 * takes one number and compares it with rising thresholds, so the order of the tests decides the
 * odds. Negative durations are shown as zero, while an enum value without a case throws.
 */
#include "game/player/UtilityFunctions.h"

#include "engine/core/Random.h"
#include "engine/net/Reachability.h"

#include <algorithm>
#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

const UtilityFunctions::DateTime UtilityFunctions::minTime{};

std::string UtilityFunctions::GetAmountWithComma(std::int64_t amount) {
    // The magnitude in unsigned arithmetic, so that the lowest value keeps its sign and digits.
    const std::uint64_t magnitude =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const std::string digits = std::to_string(magnitude);
    std::string result;
    // Room for the digits, one comma per three digits and a sign.
    result.reserve(digits.size() + digits.size() / 3 + 1);
    if (amount < 0) result += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when a multiple of three digits remains: 1234567 gets one at
        // i = 1 (six left) and one at i = 4 (three left). The i > 0 test keeps 123456 from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) result += ',';
        result += digits[i];
    }
    return result;
}

std::string UtilityFunctions::GetTimeString(int seconds) {
    // A negative time can only come from a timer that overshot; it shows as zero, not as "00:-5".
    if (seconds < 0) seconds = 0;
    // 3599 gives "59:59" and 3600 gives "01:00:00".
    if (seconds < 3600) return fmt::format("{:02}:{:02}", seconds % 3600 / 60, seconds % 60);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string UtilityFunctions::GetTimeStringHM(int seconds) {
    if (seconds < 0) seconds = 0;
    // Leftover seconds are dropped, not rounded: 59 gives "00m" and 3725 gives "01h 02m".
    if (seconds < 3600) return fmt::format("{:02}m", seconds / 60);
    return fmt::format("{:02}h {:02}m", seconds / 3600, seconds % 3600 / 60);
}

int UtilityFunctions::GenMaterialAmount(Enum_MaterialDropPercentType type, int stage) {
    const std::int64_t r = engine::Random::Range(0, MaterialRollRange);
    // 64-bit: on stages past about 20,700 the square would wrap a 32-bit int negative and stop the big stacks.
    // Past stage 10,000 every roll is below the square anyway, so the stage stops there and even the last
    // stage's square fits.
    const std::int64_t st = std::clamp(stage, 0, 10'000);
    const std::int64_t s = 5 * st * st;
    switch (type) {
        case Enum_MaterialDropPercentType::Type_A:
            // The no-drop test must come first: from stage 708 on, 2 * s exceeds 5,000,000, and
            // missed rolls would otherwise pay 3. The stage only shifts the stack size, not the
            // chance of a drop. At stage 100, s is 50,000, so rolls below 100,000 give 3, those
            // below 200,000 give 2 and the rest below 5,000,000 give 1.
            if (r >= 5'000'000) return 0;
            if (r < 2 * s) return 3;
            if (r < 2 * s + 100'000) return 2;
            return 1;
        case Enum_MaterialDropPercentType::Type_B:
            if (r >= 3'000'000) return 0;
            if (r < s) return 3;
            if (r < s + 100'000) return 2;
            return 1;
        // From here on the stage plays no part, and a drop is a single piece.
        case Enum_MaterialDropPercentType::Type_C: return r < 5'000'000 ? 1 : 0;
        case Enum_MaterialDropPercentType::Type_D: return r < 2'000'000 ? 1 : 0;
        case Enum_MaterialDropPercentType::Type_E: return r < 100'000 ? 1 : 0;
    }
    throw std::out_of_range("type");
}

Enum_Grade UtilityFunctions::GetRandomGrade() {
    const int r = engine::Random::Range(0, GradeRollRange);
    // The bounds are cumulative, so a grade's share is the gap to the bound before it: 85 falls
    // between 80 and 90 and gives Unique. Changing one bound alters two grades.
    if (r < 50) return Enum_Grade::Common;
    if (r < 80) return Enum_Grade::Rare;
    if (r < 90) return Enum_Grade::Unique;
    if (r < 96) return Enum_Grade::Legend;
    return Enum_Grade::Epic;
}

bool UtilityFunctions::IsOffline() { return engine::net::Reachability::IsOffline(); }

std::string UtilityFunctions::GetAbilName(Enum_AbilityType type) {
    switch (type) {
        case Enum_AbilityType::None: return "";
        case Enum_AbilityType::PowerAmount: return "Attack";
        case Enum_AbilityType::PowerPercent: return "Attack %";
        case Enum_AbilityType::PowerSpeedAmount: return "Attack Speed";
        case Enum_AbilityType::PowerSpeedPercent: return "Attack Speed %";
        case Enum_AbilityType::CriticalPercent: return "Critical %";
        case Enum_AbilityType::CriticalAmountPercent: return "Critical Power %";
        case Enum_AbilityType::HpAmount: return "HP";
        case Enum_AbilityType::HpPercent: return "HP %";
        case Enum_AbilityType::MoveSpeedAmount: return "Speed";
        case Enum_AbilityType::MoveSpeedPercent: return "Speed %";
        case Enum_AbilityType::DoubleMaterialPercent: return "Double Material %";
        case Enum_AbilityType::DoubleCoinPercent: return "Double Coin %";
        case Enum_AbilityType::ManaAmount: return "Mana";
        case Enum_AbilityType::ManaRecoverySpeed: return "Mana Speed";
    }
    throw std::out_of_range("type");
}

std::int64_t UtilityFunctions::ToUnixTime(DateTime date) {
    using namespace std::chrono;
    const std::int64_t ns = duration_cast<nanoseconds>(date - minTime).count();
    constexpr std::int64_t perSecond = 1'000'000'000;
    // Floor division, then round half to even on the remainder.
    std::int64_t whole = ns / perSecond;
    std::int64_t rest = ns % perSecond;
    // Division truncates toward zero, so times before 1970 leave a negative rest. For -1.25 s,
    // whole -1 and rest -0.25 s become -2 and 0.75 s, which then rounds up to -1.
    if (rest < 0) {
        rest += perSecond;
        --whole;
    }
    // Doubling the rest keeps the half test in integers. 2.5 s stays 2, 3.5 s becomes 4, and -1.5
    // s gives -2.
    if (rest * 2 > perSecond || (rest * 2 == perSecond && (whole % 2 != 0))) ++whole;
    return whole;
}
