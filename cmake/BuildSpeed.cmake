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

# The engine and the game as shared libraries: every program uses one copy of each, so a change to one file
# relinks one library, not each program that holds it. The fuzz targets stay static for libFuzzer.
if(EMSCRIPTEN OR BRANNOCH_FUZZ)
  set(brannoch_shared_default OFF)
else()
  set(brannoch_shared_default ON)
endif()
option(BRANNOCH_SHARED_LIBS "Build the engine and the game as shared libraries" ${brannoch_shared_default})
if(BRANNOCH_SHARED_LIBS)
  set(BRANNOCH_LIBRARY_TYPE SHARED)
  # A program is not relinked when only a library it uses changed.
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
else()
  set(BRANNOCH_LIBRARY_TYPE STATIC)
endif()

# Position-independent code may still call its own functions directly and inline them.
function(brannoch_library_options target)
  if(BRANNOCH_SHARED_LIBS)
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
  endif()
endfunction()

# Debug information: the engine and the game keep all of it, in files beside the objects (-gsplit-dwarf), so
# links copy none of it. Tests, benchmarks and tools keep line tables only (-g1): backtraces and profiles
# still name the lines, at a third less compile time. The test program's own code is optimised for debugging
# (-Og): it only calls into the game, and its macros cost most of the build's time at -O2.
set(BRANNOCH_SPLIT_DEBUG OFF)
if(NOT EMSCRIPTEN AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(BRANNOCH_SPLIT_DEBUG ON)
endif()
function(brannoch_full_debug target)
  if(BRANNOCH_SPLIT_DEBUG)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-gsplit-dwarf>)
  endif()
endfunction()
function(brannoch_light_debug target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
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
