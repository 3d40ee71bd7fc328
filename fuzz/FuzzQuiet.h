#pragma once

#include "engine/core/Log.h"

// The readers log every refusal; a fuzzer makes millions of them.
inline bool FuzzQuiet() {
    engine::Log::SetConsole(false);
    return true;
}
