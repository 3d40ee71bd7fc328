#pragma once

#include <cstdint>
#include <deque>
#include <memory>

namespace engine {

/// Where random draws come from. Game rules draw through Random so tests can seed or script them.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// Uniform over [min, max); returns min when max <= min.
    virtual int NextInt(int min, int max) = 0;
    /// Uniform over [min, max], both ends included.
    virtual float NextFloat(float min, float max) = 0;
};

/// A seedable generator (xoshiro256**), identical on every platform.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed = 0x6272616e6e6f6368ULL);
    int NextInt(int min, int max) override;
    float NextFloat(float min, float max) override;
    std::uint64_t NextU64();

private:
    std::uint64_t _s[4];
};

/// Hands out queued values (tests); falls back to a seeded generator when the queue runs dry.
class ScriptedRandom final : public RandomSource {
public:
    void PushInt(int value) { _ints.push_back(value); }
    void PushFloat(float value) { _floats.push_back(value); }
    int NextInt(int min, int max) override;
    float NextFloat(float min, float max) override;

private:
    std::deque<int> _ints;
    std::deque<float> _floats;
    SeededRandom _fallback;
};

/// The game's random draws, in the vocabulary the game's code uses.
class Random final {
public:
    /// Integer over [min, max).
    static int Range(int min, int max);
    /// Float over [min, max].
    static float Range(float min, float max);
    /// Float over [0, 1].
    static float Value();
    static void InitState(std::uint64_t seed);
    /// Replace the source (tests script draws); nullptr restores a seeded generator.
    static void SetSource(std::unique_ptr<RandomSource> source);
    static RandomSource& Source();
};

}  // namespace engine
