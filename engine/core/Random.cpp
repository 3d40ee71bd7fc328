/*
 * Routes the game's draws through one replaceable source, which starts as a SeededRandom with the
 * default seed. SeededRandom expands its seed into four state words and derives ints and floats
 * from the high bits of NextU64. ScriptedRandom serves its queues first and then its own seeded
 * fallback. The source is shared and unlocked, so the order of draws decides what each caller
 * gets.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must be 1 to 63: at 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::unique_ptr<RandomSource>& Current() {
    static std::unique_ptr<RandomSource> source = std::make_unique<SeededRandom>();
    return source;
}

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
    // SplitMix advances the seed on each call, so the four words differ and cannot all be zero, a
    // state the generator could never leave.
    for (auto& s : _s) s = SplitMix(seed);
}

std::uint64_t SeededRandom::NextU64() {
    // The result and t both use _s[1] before it changes, and each step below reads words the
    // earlier ones updated, so the order is part of the sequence.
    const std::uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    const std::uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

int SeededRandom::NextInt(int min, int max) {
    if (max <= min) return min;
    // Widened first because max - min can exceed int, as with INT_MIN and INT_MAX.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-shift with rejection: unbiased and portable.
    std::uint64_t x = NextU64() >> 32;
    std::uint64_t m = x * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    // threshold is below span, so this cheap test skips the division for most draws when the span
    // is small. For span 6 the threshold is 4: rejecting low values 0 to 3 leaves 715827882 draws
    // for each result.
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold) {
            x = NextU64() >> 32;
            m = x * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    // The high half is the offset: x = 0x40000000 with span 6 makes m 1.5 * 2^32, so the offset is
    // 1.
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

float SeededRandom::NextFloat(float min, float max) {
    // 24 random bits over [0, 2^24 - 1] divided by 2^24 - 1: both ends reachable.
    const double u = static_cast<double>(NextU64() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int ScriptedRandom::NextInt(int min, int max) {
    if (_ints.empty()) return _fallback.NextInt(min, max);
    // Queued values are returned as pushed, without a check against min and max. Ints and floats
    // have separate queues.
    int v = _ints.front();
    _ints.pop_front();
    return v;
}

float ScriptedRandom::NextFloat(float min, float max) {
    if (_floats.empty()) return _fallback.NextFloat(min, max);
    float v = _floats.front();
    _floats.pop_front();
    return v;
}

int Random::Range(int min, int max) { return Current()->NextInt(min, max); }
float Random::Range(float min, float max) { return Current()->NextFloat(min, max); }
float Random::Value() { return Current()->NextFloat(0.0f, 1.0f); }
void Random::InitState(std::uint64_t seed) { Current() = std::make_unique<SeededRandom>(seed); }

// Destroys the old source, so a reference taken from Source before this call must not be used
// after it.
void Random::SetSource(std::unique_ptr<RandomSource> source) {
    Current() = source ? std::move(source) : std::make_unique<SeededRandom>();
}

RandomSource& Random::Source() { return *Current(); }

}  // namespace engine
