#pragma once

#include "engine/core/Color.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/Vector2.h"
#include "engine/fx/ParticleSystemData.h"
#include "engine/render/WorldRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine::render {
class Sprite;
}

namespace engine::fx {

/// How Stop ends an effect: at once with its particles gone, or letting the particles already out live on.
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

/// A particle effect on an object: emits by rate and bursts over its duration (looping or not), moves
/// its particles every LateUpdate and draws them in the world pass (or its canvas). Particles live in a
/// buffer sized once for the effect's maximum: no allocation per frame.
/// "withChildren" calls reach the particle systems of the object's descendants too.
class ParticleSystem : public render::WorldRenderer {
public:
    ParticleSystem() = default;
    /// The main system of assets/fx/<effectId>.json (its children are built by ParticleEffect).
    explicit ParticleSystem(std::string_view effectId);
    explicit ParticleSystem(std::shared_ptr<const ParticleSystemData> data);

    /// Replaces the definition; the system stops and clears.
    void SetData(std::shared_ptr<const ParticleSystemData> data);
    const ParticleSystemData& data() const { return *_data; }

    /// Starts emitting from time 0 (a paused system resumes; a playing one goes on).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Removes every particle; emission goes on if playing.
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Back to time 0 with no particles, not playing.
    void Rewind(bool withChildren = true);
    /// Runs `seconds` of simulation now (from time 0 first with restart).
    void Simulate(float seconds, bool withChildren = true, bool restart = false);

    /// From Play until Stop, or, without looping, until the duration is over and the last particle died.
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsEmitting() const { return _emitting && !_paused; }
    bool IsPaused() const { return _paused; }
    /// Playing or still showing particles (with its children).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(_count); }
    /// The main duration, seconds.
    float duration() const { return _data->duration; }
    /// Seconds into the current cycle.
    float time() const { return _time; }

    /// Plays when the object becomes active (from the definition unless changed).
    bool playOnAwake = true;
    /// After this system has stopped and its last particle died (its stop action follows).
    std::function<void()> OnStopped;
    /// Fixes the random sequence (effects are otherwise seeded in creation order).
    void SetSeed(std::uint32_t seed) { _random = seed ? seed : 1u; }

    void Draw(const render::DrawContext& context) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age, life, size, rotation, spin;
        Color color;
    };

    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void Step(float dt);
    void Emit(int count, const Matrix2D& emitter);
    void EmitBursts(float from, float to, bool inclusiveStart, const Matrix2D& emitter);
    void Finish();
    float Random01();
    float Between(float lo, float hi) { return lo + (hi - lo) * Random01(); }

    std::shared_ptr<const ParticleSystemData> _data;
    std::vector<Particle> _particles;
    std::size_t _count = 0;
    const render::Sprite* _sprite = nullptr;
    bool _spriteLooked = false;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _rateCarry = 0.0f;
    bool _burstsFromStart = true;  // bursts at time 0 of this cycle are still due
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    std::uint32_t _random = 1;
};

}  // namespace engine::fx
