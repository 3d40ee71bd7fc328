// Skeleton, particle-effect and animator files; the first byte picks the kind.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/fx/ParticleSystemData.h"
#include "fuzz/FuzzQuiet.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once, so logging is switched off on the first input only.
    static const bool quiet = FuzzQuiet();
    (void)quiet;
    // An empty input has no selector byte, and size - 1 would wrap.
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    // The parsers get the text after the selector: a first byte of 4 gives 4 % 3 = 1, a particle
    // system.
    switch (data[0] % 3) {
        case 0: (void)engine::anim::SkeletonData::Parse(text, "fuzz.json", &error); break;
        case 1: (void)engine::fx::ParticleSystemData::Parse(text, "fuzz.json", &error); break;
        default: (void)engine::anim::AnimatorController::Parse(text, "fuzz.json", &error); break;
    }
    return 0;
}
