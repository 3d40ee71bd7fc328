/*
 * Simulates and draws 2D particles from a shared, read-only definition. LateUpdate drives Step,
 * which ages and moves the living particles, then advances the emission clock, where bursts and
 * rate add new ones through Emit; Draw turns the survivors into sprites. Living particles fill the
 * first _count slots of a buffer sized by SetData, so emitting, killing and clearing come down to
 * changing that count. Step and StopSelf report an end through Finish, which runs the callback and
 * then the stop action; SetData, Rewind and Clear reset without it.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ObjectPool.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteAtlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine::fx {
namespace {

using Data = ParticleSystemData;

// Effects draw their own random numbers so they never shift the game's draws.
std::uint32_t g_nextSeed = 0x9E3779B9u;
const bool g_registered = [] {
    // Puts the seed back to its starting value, so systems created after the hook runs draw the
    // same sequences as the first ones did.
    Runtime::AddResetHook([] { g_nextSeed = 0x9E3779B9u; });
    return true;
}();

std::uint32_t NextSeed() {
    (void)g_registered;
    g_nextSeed = g_nextSeed * 1664525u + 1013904223u;
    // The low bit is forced on because xorshift in Random01 would stay at zero forever from a zero
    // state.
    return g_nextSeed | 1u;
}

// Stands in for a missing definition, so _data is not null after SetData. It has no rate and no
// bursts, so it emits nothing.
std::shared_ptr<const Data> Fallback() {
    static const auto empty = [] {
        auto d = std::make_shared<Data>();
        d->name = "none";
        d->image = "fx/particle_dot";
        d->maxParticles = 1;
        return d;
    }();
    return empty;
}

template <class T>
T Sample(const std::array<T, Data::kCurveSamples>& table, float t) {
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(Data::kCurveSamples - 1);
    // Capped at the last but one entry so that i + 1 stays inside the table. With 32 samples, t =
    // 0.5 gives x = 15.5 and blends entries 15 and 16 equally; t = 1 gives i = 30 and f = 1, which
    // is entry 31.
    const int i = std::min(static_cast<int>(x), Data::kCurveSamples - 2);
    const float f = x - static_cast<float>(i);
    const T& a = table[static_cast<std::size_t>(i)];
    const T& b = table[static_cast<std::size_t>(i + 1)];
    if constexpr (std::is_same_v<T, Color>)
        return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
    else
        return a + (b - a) * f;
}

}  // namespace

ParticleSystem::ParticleSystem(std::string_view effectId) : ParticleSystem(ParticleSystemData::Find(effectId)) {}

ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleSystemData> data) : _random(NextSeed()) {
    SetData(std::move(data));
}

// Drops all running state without calling Finish, so OnStopped does not fire. It also overwrites
// playOnAwake and the sorting settings, so a caller's own values must be set after this call. The
// random state is kept.
void ParticleSystem::SetData(std::shared_ptr<const ParticleSystemData> data) {
    if (!data) data = Fallback();
    _data = std::move(data);
    _particles.assign(static_cast<std::size_t>(_data->maxParticles), Particle{});
    _count = 0;
    _sprite = nullptr;
    // Makes the next Draw look the picture up again, since the new definition may name another
    // one.
    _spriteLooked = false;
    _playing = _emitting = _paused = false;
    _time = 0.0f;
    playOnAwake = _data->playOnAwake;
    SetSortingLayer(_data->sortingLayer);
    SetSortingOrder(_data->sortingOrder);
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    std::vector<ParticleSystem*> all = gameObject().GetComponentsInChildren<ParticleSystem>(true);
    // Keeps this system in the list even if the search did not return it, and never twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) p->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    // Resuming only lifts the pause: clock, delay and particles go on from where they were.
    if (_paused) {
        _paused = false;
        return;
    }
    // A system that has finished emitting but still shows particles passes this test and starts
    // again from time 0, keeping those particles.
    if (_playing && _emitting) return;
    _playing = _emitting = true;
    _time = 0.0f;
    _delayLeft = _data->startDelay;
    _rateCarry = 0.0f;
    _burstsFromStart = true;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Targets(withChildren)) p->StopSelf(behavior);
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // Taken before the flags change, so stopping a system that already ended does not report a
    // second end. If particles are left to live on, Finish waits until Step sees the last one die.
    const bool wasAlive = _playing || _count > 0;
    _playing = _emitting = _paused = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) _count = 0;
    if (wasAlive && _count == 0) Finish();
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) p->_count = 0;
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren))
        if (p->_playing || p->_count > 0) p->_paused = true;
}

void ParticleSystem::Rewind(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) {
        p->_playing = p->_emitting = p->_paused = false;
        p->_count = 0;
        p->_time = 0.0f;
        p->_delayLeft = p->_data->startDelay;
        p->_rateCarry = 0.0f;
        p->_burstsFromStart = true;
    }
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* p : Targets(withChildren)) {
        if (restart) {
            // PlaySelf alone would return early on a playing system and would leave old particles
            // in place, so the rewind has to come first.
            p->Rewind(false);
            p->PlaySelf();
        }
        // In steps no longer than a frame, so bursts and motion match what playing would show.
        constexpr float kStep = 1.0f / 30.0f;
        // The last step takes the remainder: 0.05 s runs as one step of 1/30 s and one of about
        // 0.017 s.
        for (float left = seconds; left > 0.0f; left -= kStep) p->Step(std::min(left, kStep));
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_playing || _count > 0) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (p != this && (p->_playing || p->_count > 0)) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    WorldRenderer::OnEnable();
    // Starts the child systems as well, which is why the loader turns playOnAwake off for children
    // that do not ask for it.
    if (playOnAwake) Play(true);
}

void ParticleSystem::LateUpdate() { Step(Time::deltaTime); }

float ParticleSystem::Random01() {
    // xorshift32
    std::uint32_t x = _random;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    _random = x;
    // Uses the top 24 bits, which a float holds exactly, divided by 2^24. The result is at least 0
    // and always below 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count, const Matrix2D& emitter) {
    const Data& d = *_data;
    const bool world = d.space == Data::Space::World;
    // World particles do not follow the object, so its scale and rotation are applied once, at
    // birth. The square root of the determinant is the mean scale: 2 by 2 has determinant 4 and
    // gives 2. Local particles get both from the transform in Draw.
    const float sizeScale = world ? std::sqrt(std::fabs(emitter.Determinant())) : 1.0f;
    const float emitterRotation = world ? std::atan2(emitter.b, emitter.a) * Mathf::Rad2Deg : 0.0f;
    // Once the buffer is full, the rest of the request is dropped rather than queued.
    for (int n = 0; n < count && _count < _particles.size(); ++n) {
        Particle& p = _particles[_count++];
        Vector2 local{0.0f, 0.0f};
        float heading = d.direction;  // degrees
        switch (d.shape) {
            case Data::Shape::Point:
                heading = d.direction + Between(-d.angle, d.angle);
                break;
            case Data::Shape::Circle: {
                const float a = Between(0.0f, d.arc) * Mathf::Deg2Rad;
                // The square root spreads particles evenly over the disc's area; a plain random
                // radius would crowd them at the centre.
                const float r = d.edge ? d.radius : d.radius * std::sqrt(Random01());
                local = {std::cos(a) * r, std::sin(a) * r};
                heading = a * Mathf::Rad2Deg;
                break;
            }
            case Data::Shape::Cone: {
                const float across = Between(-d.radius, d.radius);
                // The start points lie on a line across the direction: for direction 90 (up) the
                // line is horizontal and reaches radius to either side.
                const float base = (d.direction + 90.0f) * Mathf::Deg2Rad;
                local = {std::cos(base) * across, std::sin(base) * across};
                heading = d.direction + Between(-d.angle, d.angle);
                break;
            }
        }
        const float h = heading * Mathf::Deg2Rad;
        const float speed = Between(d.speedMin, d.speedMax);
        Vector2 velocity{std::cos(h) * speed, std::sin(h) * speed};
        if (world) {
            p.position = emitter.Apply(local);
            velocity = emitter.ApplyVector(velocity);
        } else {
            p.position = local;
        }
        p.velocity = velocity;
        p.age = 0.0f;
        p.life = Between(d.lifetimeMin, d.lifetimeMax);
        p.size = Between(d.sizeMin, d.sizeMax) * sizeScale;
        p.rotation = Between(d.rotationMin, d.rotationMax) + emitterRotation;
        p.spin = Between(d.spinMin, d.spinMax);
        p.color = Color::Lerp(d.colorMin, d.colorMax, Random01());
    }
}

void ParticleSystem::EmitBursts(float from, float to, bool inclusiveStart, const Matrix2D& emitter) {
    for (const Data::Burst& b : _data->bursts) {
        for (int c = 0; c < b.cycles; ++c) {
            const float at = b.time + static_cast<float>(c) * b.interval;
            // Each span leaves out its start and includes its end, so a burst on the border of two
            // steps fires once. The start counts only in the first span of a cycle, or a burst at
            // time 0 would never fire.
            if ((at > from || (inclusiveStart && at >= from)) && at <= to) {
                // Both ends can come up: 2 to 4 gives 2 + int(r * 3), so 2, 3 or 4. The cap below
                // covers a product that rounds up to the full range.
                const int count = b.minCount + static_cast<int>(Random01() * static_cast<float>(b.maxCount - b.minCount + 1));
                Emit(std::min(count, b.maxCount), emitter);
            }
        }
    }
}

void ParticleSystem::Step(float dt) {
    if (_paused || dt <= 0.0f) return;
    if (!_playing && _count == 0) return;
    const Data& d = *_data;
    const bool hadParticles = _count > 0;

    // Move and age what is out first, so new particles start at their emission point.
    std::size_t i = 0;
    // Drag 2 over 0.1 s keeps 0.8 of the speed. The floor at 0 stops a long step from reversing
    // the motion.
    const float damping = d.drag > 0.0f ? std::max(0.0f, 1.0f - d.drag * dt) : 1.0f;
    while (i < _count) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last living particle fills the gap, and i stays put so that the moved one is
            // aged in this step too.
            p = _particles[--_count];  // order does not matter; draw order among particles is free
            continue;
        }
        p.velocity.y -= d.gravity * dt;
        p.velocity = p.velocity * damping;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }

    if (_emitting) {
        float left = dt;
        // A delay ending inside the step uses only its share: with 0.02 s left and a step of 0.05
        // s, emission runs for 0.03 s.
        if (_delayLeft > 0.0f) {
            const float waited = std::min(_delayLeft, left);
            _delayLeft -= waited;
            left -= waited;
        }
        const Matrix2D emitter = transform().localToWorld();
        // One step may cross several cycles: looping with duration 0.5, a step of 1.25 s runs 0.5,
        // 0.5 and 0.25. This ends only because the duration is above 0, which the loader checks.
        while (left > 0.0f && _emitting) {
            const float from = _time;
            const float to = std::min(from + left, d.duration);
            if (to <= from && to < d.duration) break;  // a remainder too small to move the clock
            left -= to - from;
            EmitBursts(from, to, _burstsFromStart, emitter);
            _burstsFromStart = false;
            if (d.rate > 0.0f) {
                // Keeps the fraction between steps so low rates are not lost: rate 10 over 0.25 s
                // makes 2.5, so 2 leave now and 0.5 is carried; the next such step reaches 3.
                _rateCarry += d.rate * (to - from);
                const int n = static_cast<int>(_rateCarry);
                _rateCarry -= static_cast<float>(n);
                Emit(n, emitter);
            }
            _time = to;
            if (_time >= d.duration) {
                if (d.looping) {
                    _time = 0.0f;
                    _burstsFromStart = true;
                } else {
                    _emitting = false;
                }
            }
        }
    }

    // Finished: nothing more to emit and the last particle gone (also after Stop that let them live on).
    if (!_emitting && _count == 0 && (_playing || hadParticles)) {
        // Cleared before Finish so that the next Step does not report the same end again.
        _playing = false;
        Finish();
    }
}

void ParticleSystem::Finish() {
    if (OnStopped) {
        // Called through a copy, so the callback may replace or clear OnStopped while it runs.
        auto callback = OnStopped;
        callback();
    }
    switch (_data->stopAction) {
        case Data::StopAction::None: break;
        case Data::StopAction::Disable: gameObject().SetActive(false); break;
        case Data::StopAction::Destroy: ObjectPool::Recycle(&gameObject()); break;  // or destroyed when not pooled
    }
}

void ParticleSystem::Draw(const render::DrawContext& context) {
    if (_count == 0) return;
    if (!_spriteLooked) {
        // Set before the lookup, so a picture that is not found is not searched for again every
        // frame.
        _spriteLooked = true;
        _sprite = render::SpriteAtlas::Get(_data->image);
    }
    if (!_sprite) return;
    const Data& d = *_data;
    const float aspect = _sprite->height() > 0.0f ? _sprite->width() / _sprite->height() : 1.0f;
    const bool world = d.space == Data::Space::World;
    const Matrix2D toWorld = world ? Matrix2D{} : transform().localToWorld();
    for (std::size_t i = 0; i < _count; ++i) {
        const Particle& p = _particles[i];
        // Step removes a particle once its age reaches its life, so this share stays below 1.
        const float t = p.age / p.life;
        const Color color = p.color * Sample(d.colorOverLife, t);
        if (color.a <= 0.0f) continue;
        const float size = p.size * Sample(d.sizeOverLife, t);
        if (size <= 0.0f) continue;
        float rotation = p.rotation;
        // Size is the height and the picture's shape gives the length: a 64 by 32 picture at size
        // 0.2 is drawn 0.4 by 0.2.
        float length = size * aspect;
        if (d.alignToVelocity) {
            rotation += std::atan2(p.velocity.y, p.velocity.x) * Mathf::Rad2Deg;
            // Stretches along the motion only: stretch 0.5 at speed 2 doubles the length and
            // leaves the height alone.
            length *= 1.0f + d.stretch * p.velocity.magnitude();
        }
        const Matrix2D m = toWorld * Matrix2D::TRS(p.position, rotation, {length, size});
        context.DrawSpriteRect(*_sprite, m, -0.5f, -0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, color);
    }
}

}  // namespace engine::fx
