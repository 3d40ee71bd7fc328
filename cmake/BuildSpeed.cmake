# How fast the build turns around: the linker, the libraries' kind and the debug information. Every choice
# falls back to the plain one where the toolchain cannot take it (the web build's emcc links on its own and
# statically).

# lld links the big programs about five times faster than the default linker.
if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld BRANNOCH_HAVE_LLD)
  if(BRANNOCH_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The web build's emcc and the fuzz targets (static for libFuzzer) take neither shared libraries nor
# precompiled headers: both default to on only for the native build.
if(EMSCRIPTEN OR BRANNOCH_FUZZ)
  set(brannoch_native_default OFF)
else()
  set(brannoch_native_default ON)
endif()

# The engine and the game as shared libraries: every program uses one copy of each, so a change to one file
# relinks one library, not each program that holds it.
option(BRANNOCH_SHARED_LIBS "Build the engine and the game as shared libraries" ${brannoch_native_default})
if(BRANNOCH_SHARED_LIBS)
  set(BRANNOCH_LIBRARY_TYPE SHARED)
  # A program is not relinked when only a library it uses changed.
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
else()
  set(BRANNOCH_LIBRARY_TYPE STATIC)
endif()

# The game's own program takes the libraries' objects in itself, as a static link would: calls across a
# shared library's boundary cost a headless hour over a third more time. Everything else links the shared
# libraries. The usage requirements are the libraries' own, read transitively.
function(brannoch_link_game_program target)
  if(NOT BRANNOCH_SHARED_LIBS)
    target_link_libraries(${target} PRIVATE brannoch_game)
    return()
  endif()
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:brannoch_engine> $<TARGET_OBJECTS:brannoch_game>)
  foreach(kind INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    set_property(TARGET ${target} APPEND PROPERTY ${kind}
      $<TARGET_PROPERTY:brannoch_game,INTERFACE_${kind}>)
  endforeach()
  target_link_libraries(${target} PRIVATE brannoch_thirdparty brannoch_thirdparty_private)
endfunction()

# Position-independent code may still call its own functions directly and inline them.
function(brannoch_library_options target)
  if(BRANNOCH_SHARED_LIBS)
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
  endif()
endfunction()

# Debug information of RelWithDebInfo (Debug keeps all of it): line tables (-g1) by default, so backtraces,
# profiles and sanitizer reports name the lines at a quarter to a third less compile time. With
# BRANNOCH_FULL_DEBUG=ON the engine, the game and the game's program get everything a debugger shows, in
# files beside the objects (-gsplit-dwarf) so that links copy none of it. Tests, benchmarks and tools keep
# line tables either way.
option(BRANNOCH_FULL_DEBUG "Full debug information for the engine, the game and the game's program" OFF)
function(brannoch_full_debug target)
  if(BRANNOCH_FULL_DEBUG AND NOT EMSCRIPTEN)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-gsplit-dwarf>)
  else()
    brannoch_light_debug(${target})
  endif()
endfunction()
function(brannoch_light_debug target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
endfunction()

# Every program a folder declares (tests, benchmarks, tools) gets the light form.
function(brannoch_light_debug_folder dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "EXECUTABLE|LIBRARY" AND NOT type STREQUAL "INTERFACE_LIBRARY")
      brannoch_light_debug(${target})
    endif()
  endforeach()
endfunction()

# A folder whose tests run its own programs adds them to test_programs.
function(brannoch_test_programs_of_folder dir)
  get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
  if(NOT tests)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      add_dependencies(test_programs ${target})
    endif()
  endforeach()
endfunction()

# Precompiled headers: most of a source file's compile time is parsing the standard library (about 70,000
# of a typical file's 80,000 lines) and fmt, the same for every file; precompiled once per target, that
# part loads instead of being parsed, about a quarter off each file. Only headers that do not change with
# the tree go in, so no edit of ours rebuilds a precompiled header.
option(BRANNOCH_PCH "Precompile the standard and third-party headers every source file includes" ${brannoch_native_default})
set(BRANNOCH_PCH_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map>
  <memory> <mutex> <optional> <string> <string_view> <unordered_map> <vector> <fmt/format.h>)
# ccache caches a precompiled header's users only when told the header's macros and time stamps are not
# part of the result (gcc also needs the header named in its preprocessed output).
if(BRANNOCH_PCH AND CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
  endif()
endif()
# `extra` names headers a target adds (gtest for the test program).
# clang writes the header's time stamps into it unless told not to: every build folder made afresh would
# then make a header of other bytes, and ccache would find none of its users again.
function(brannoch_precompile target)
  if(BRANNOCH_PCH)
    target_precompile_headers(${target} PRIVATE ${BRANNOCH_PCH_HEADERS} ${ARGN})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
endfunction()
