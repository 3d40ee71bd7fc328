#include "engine/audio/AlsaMessages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <mutex>

namespace engine::audio {
namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// ALSA's snd_lib_error_handler_t.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetHandler = int (*)(ErrorHandler);

void DropMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

void AlsaMessages::Silence() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    static std::once_flag once;
    std::call_once(once, [] {
        // The same library SDL opens later; kept open so the handler stays set for the whole run.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (alsa == nullptr) return;
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&DropMessage);
    });
#endif
}

}  // namespace engine::audio
