#pragma once

#include <string_view>

namespace engine {

/// A fault of the program itself, never of its input (a dead reference used, a value outside an
/// exhaustive switch): a debug build stops at it; a release build logs it once per place and the caller
/// goes on with its safe fallback. Faults of outside input are checked and handled where they enter.
/// `what` names the fault and, logged once, its place too.
void ProgrammingError(std::string_view what);
/// The same for a place named by the caller (a component's hook, a routine).
void ProgrammingErrorAt(std::string_view place, std::string_view what);

}  // namespace engine
