#pragma once

#include "engine/core/Color.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::fx {

/// A particle effect as a designer writes it (assets/fx/<id>.json): when and how many particles leave,
/// from what shape, how they move, and how their size and colour change over their life. Child systems
/// (played and stopped with it) are listed inline, each with an optional "placement" {x, y, rotation,
/// scale} of its object. Immutable once loaded.
struct ParticleSystemData {
    enum class Shape { Point, Circle, Cone };
    enum class Space { World, Local };
    enum class StopAction { None, Disable, Destroy };

    struct Burst {
        float time = 0.0f;
        int minCount = 1, maxCount = 1;
        int cycles = 1;
        float interval = 0.0f;
    };
    struct Child {
        std::string name;
        float x = 0.0f, y = 0.0f, rotation = 0.0f, scale = 1.0f;
        std::shared_ptr<const ParticleSystemData> data;
    };
    static constexpr int kCurveSamples = 32;

    std::string name;
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    int maxParticles = 50;
    Space space = Space::World;
    StopAction stopAction = StopAction::None;

    std::string image;  ///< art id
    std::string sortingLayer = "Effect";
    int sortingOrder = 0;

    float rate = 0.0f;  ///< particles per second while emitting
    std::vector<Burst> bursts;

    float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 1.0f;
    float sizeMin = 0.2f, sizeMax = 0.2f;         ///< world units (the picture's height)
    float rotationMin = 0.0f, rotationMax = 0.0f;  ///< degrees
    float spinMin = 0.0f, spinMax = 0.0f;          ///< degrees per second
    Color colorMin, colorMax;                      ///< each particle picks between the two

    /// Multipliers sampled evenly over a particle's life.
    std::array<float, kCurveSamples> sizeOverLife{};
    std::array<Color, kCurveSamples> colorOverLife{};

    float gravity = 0.0f;  ///< world units per second², pulling down
    float drag = 0.0f;     ///< share of the speed lost per second
    bool alignToVelocity = false;
    float stretch = 0.0f;  ///< extra length along the motion per unit of speed

    Shape shape = Shape::Point;
    float radius = 0.0f;
    float angle = 180.0f;      ///< half the spread around the direction, degrees
    float direction = 90.0f;   ///< degrees counter-clockwise from +x
    float arc = 360.0f;        ///< circle: the part of the circle used, degrees from +x
    bool edge = false;         ///< circle: emit from the rim only

    std::vector<Child> children;

    /// Parses and checks an effect's text. On a fault: null, and `error` names the file and member.
    static std::shared_ptr<const ParticleSystemData> Parse(std::string_view text, std::string_view fileName,
                                                           std::string* error = nullptr);
    static std::shared_ptr<const ParticleSystemData> LoadFile(const std::filesystem::path& file,
                                                              std::string* error = nullptr);
    /// By id from the asset folder's fx/, loaded once; a fault is logged as an error and gives null.
    static std::shared_ptr<const ParticleSystemData> Find(std::string_view effectId);
    static void ClearCache();
};

}  // namespace engine::fx
