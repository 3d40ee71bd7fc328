/*
 * Checks the helpers of UtilityFunctions against tables of inputs and expected results: number and
 * time text, drop and grade rolls, ability names, Unix time and the offline check. Rolls are made
 * repeatable by replacing the source behind Random with one that returns chosen integers, so a
 * test picks the roll and reads the outcome. That source and the reachability mode are static
 * state shared by the whole test program, so the tests that change them set them back as their
 * last step.
 */
#include "game/player/UtilityFunctions.h"

#include "engine/core/Random.h"
#include "engine/net/Reachability.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>

using engine::Random;
using engine::ScriptedRandom;

namespace {

using testsupport::CaseName;

// Each call installs a fresh source, so a draw left unused by an earlier call can't reach the next
// one. Random owns the source after the move.
void Script(std::initializer_list<int> draws) {
    auto scripted = std::make_unique<ScriptedRandom>();
    for (int d : draws) scripted->PushInt(d);
    Random::SetSource(std::move(scripted));
}

}  // namespace

TEST(UtilityFunctions, AmountsWithCommas) {
    // The sign must not count as a digit: -999 gets no comma while -1234 does. INT_MIN is listed
    // because its positive value doesn't fit in an int, so simply negating the amount would
    // overflow.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {999, "999"},     {1000, "1,000"},          {1234567, "1,234,567"},
        {-1234, "-1,234"},  {-999, "-999"},   {100000, "100,000"},      {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(UtilityFunctions::GetAmountWithComma(amount), text);
}

TEST(UtilityFunctions, TimeStrings) {
    // Hours appear only from 3600 seconds on, and they don't wrap at a day: 360000 / 3600 gives
    // 100 hours. The HM form drops the seconds without rounding, so 59 seconds is still 00m and
    // 3725 seconds is 01h 02m.
    const std::tuple<int, const char*, const char*> cases[] = {
        // seconds, GetTimeString, GetTimeStringHM
        {0, "00:00", "00m"},
        {59, "00:59", "00m"},
        {125, "02:05", "02m"},
        {3599, "59:59", "59m"},
        {3600, "01:00:00", "01h 00m"},
        {3660, "01:01:00", "01h 01m"},
        {3725, "01:02:05", "01h 02m"},
        {43200, "12:00:00", "12h 00m"},
        {360000, "100:00:00", "100h 00m"},
        {-5, "00:00", "00m"},  // an overshooting timer shows zero
    };
    for (const auto& [seconds, full, hm] : cases) {
        EXPECT_EQ(UtilityFunctions::GetTimeString(seconds), full) << seconds;
        EXPECT_EQ(UtilityFunctions::GetTimeStringHM(seconds), hm) << seconds;
    }
}

// The roll is the scripted draw, and the amount is the result expected for it.
struct DropCase {
    Enum_MaterialDropPercentType type;
    int stage, roll, amount;
};

class GenMaterialAmount : public ::testing::TestWithParam<DropCase> {};

TEST_P(GenMaterialAmount, FollowsTheDropTable) {
    const DropCase& c = GetParam();
    Script({c.roll});
    EXPECT_EQ(UtilityFunctions::GenMaterialAmount(c.type, c.stage), c.amount);
    Random::SetSource(nullptr);
}

using D = Enum_MaterialDropPercentType;

// The rolls sit on both sides of a limit. For Type_A at stage 1, rolls 0 to 9 give 3, up to
// 100,009 give 2, up to 4,999,999 give 1 and the rest give 0. The limit for 3 grows with the
// square of the stage: 10 x 100 x 100 = 100,000 at stage 100. For Type_B at stage 1000 it would be
// 5,000,000, but nothing drops from 3,000,000 on. Type, stage and roll together form the test
// name, which GoogleTest requires to be unique, so no two cases may share all three.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenMaterialAmount,
    ::testing::Values(DropCase{D::Type_A, 1, 9, 3}, DropCase{D::Type_A, 1, 10, 2}, DropCase{D::Type_A, 1, 100009, 2},
                      DropCase{D::Type_A, 1, 100010, 1}, DropCase{D::Type_A, 1, 4999999, 1},
                      DropCase{D::Type_A, 1, 5000000, 0}, DropCase{D::Type_A, 100, 99999, 3},
                      DropCase{D::Type_A, 100, 100000, 2}, DropCase{D::Type_B, 1, 4, 3}, DropCase{D::Type_B, 1, 5, 2},
                      DropCase{D::Type_B, 1, 100005, 1}, DropCase{D::Type_B, 1000, 2999999, 3},
                      DropCase{D::Type_B, 1000, 3000000, 0}, DropCase{D::Type_C, 1, 4999999, 1},
                      DropCase{D::Type_C, 1, 5000000, 0}, DropCase{D::Type_D, 1, 1999999, 1},
                      DropCase{D::Type_D, 1, 2000000, 0}, DropCase{D::Type_E, 1, 99999, 1},
                      DropCase{D::Type_E, 1, 100000, 0},
                      // Past stage 20,724 the square no longer fits in 32 bits; big stacks must stay likely.
                      DropCase{D::Type_B, 30000, 2999999, 3}),
                         [](const auto& testCase) { const auto& c = testCase.param; return CaseName("Type{}_Stage{}_Roll{}", static_cast<int>(c.type), c.stage, c.roll); });

TEST(UtilityFunctions, DropRollDrawsFromTheFullRange) {
    // The roll is one draw over [0, 10,000,000); an unknown type is refused after it.
    class Spy final : public engine::RandomSource {
    public:
        // Starting at -1 makes the later check for 0 prove that a draw really took place.
        int min = -1, max = -1;
        int NextInt(int lo, int hi) override {
            min = lo;
            max = hi;
            return 0;
        }
        float NextFloat(float lo, float) override { return lo; }
    };
    auto spy = std::make_unique<Spy>();
    // Ownership moves to Random below, so this raw pointer is the only way left to read the
    // recorded bounds. It must not be used once the source is replaced.
    Spy* s = spy.get();
    Random::SetSource(std::move(spy));
    UtilityFunctions::GenMaterialAmount(D::Type_C, 1);
    EXPECT_EQ(s->min, 0);
    EXPECT_EQ(s->max, 10'000'000);
    UtilityFunctions::GetRandomGrade();
    EXPECT_EQ(s->max, 100);
    EXPECT_THROW(UtilityFunctions::GenMaterialAmount(static_cast<D>(7), 1), std::out_of_range);
    Random::SetSource(nullptr);
}

TEST(UtilityFunctions, GradeRoll) {
    // Both ends of each band are tested: 50 rolls in 100 are Common, 30 Rare, 10 Unique, 6 Legend
    // and 4 Epic.
    const std::pair<int, Enum_Grade> cases[] = {
        {0, Enum_Grade::Common},  {49, Enum_Grade::Common}, {50, Enum_Grade::Rare},   {79, Enum_Grade::Rare},
        {80, Enum_Grade::Unique}, {89, Enum_Grade::Unique}, {90, Enum_Grade::Legend}, {95, Enum_Grade::Legend},
        {96, Enum_Grade::Epic},   {99, Enum_Grade::Epic},
    };
    for (const auto& [roll, grade] : cases) {
        Script({roll});
        EXPECT_EQ(UtilityFunctions::GetRandomGrade(), grade) << roll;
    }
    Random::SetSource(nullptr);
}

TEST(UtilityFunctions, AbilityNames) {
    EXPECT_EQ(UtilityFunctions::GetAbilName(Enum_AbilityType::None), "");
    EXPECT_EQ(UtilityFunctions::GetAbilName(Enum_AbilityType::PowerPercent), "Attack %");
    EXPECT_EQ(UtilityFunctions::GetAbilName(Enum_AbilityType::CriticalAmountPercent), "Critical Power %");
    EXPECT_EQ(UtilityFunctions::GetAbilName(Enum_AbilityType::ManaRecoverySpeed), "Mana Speed");
    // EXPECT_THROW can't look at the message, so the exception is caught by hand, and FAIL covers
    // the case where nothing is thrown.
    try {
        UtilityFunctions::GetAbilName(static_cast<Enum_AbilityType>(15));
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "type");
    }
}

TEST(UtilityFunctions, UnixTimeRoundsHalfToEven) {
    using namespace std::chrono;
    const auto at = [](milliseconds ms) { return UtilityFunctions::minTime + ms; };
    // Ties go to the even second: 500 ms gives 0, while 1500 ms and 2500 ms both give 2. One
    // millisecond past the tie, 2501 ms, gives 3. Negative times mirror this.
    const std::pair<milliseconds, std::int64_t> cases[] = {
        {0ms, 0},      {500ms, 0},     {1500ms, 2},   {2500ms, 2},     {2501ms, 3},
        {499ms, 0},    {-500ms, 0},    {-1500ms, -2}, {-1501ms, -2},   {1'700'000'000'400ms, 1'700'000'000},
    };
    for (const auto& [ms, seconds] : cases) EXPECT_EQ(UtilityFunctions::ToUnixTime(at(ms)), seconds) << ms.count();
}

TEST(UtilityFunctions, OfflineFollowsReachability) {
    // Forcing the mode keeps the result independent of the network of the machine running the
    // test.
    engine::net::Reachability::SetMode(engine::net::Reachability::Mode::ForceOffline);
    EXPECT_TRUE(UtilityFunctions::IsOffline());
    engine::net::Reachability::SetMode(engine::net::Reachability::Mode::ForceOnline);
    EXPECT_FALSE(UtilityFunctions::IsOffline());
    engine::net::Reachability::SetMode(engine::net::Reachability::Mode::Auto);
}
