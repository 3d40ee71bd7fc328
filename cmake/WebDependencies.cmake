# The web build's libraries (`make web`): the SDL family, FreeType and bzip2 built for WebAssembly by
# tools/web/libs.sh into BRANNOCH_WEB_LIBS, linked by full path; the header-only libraries come from the
# same Debian packages as the desktop's. Defines the same interface targets as the desktop list.
set(BRANNOCH_WEB_LIBS "" CACHE PATH "Prefix of the WebAssembly libraries (tools/web/libs.sh)")
if(NOT EXISTS "${BRANNOCH_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "BRANNOCH_WEB_LIBS does not hold the web libraries: build with `make web`")
endif()

# Only these folders of the system's include directory: the rest is the desktop's C library.
set(WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WEB_HOST_HEADERS})
foreach(dir nlohmann fmt spdlog tweeny CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run `make deps`")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${WEB_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

# -O2: as fast in the page as -O3 here, smaller, and quicker to build on a small CI machine.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_options(-pthread -fwasm-exceptions)
# This toolchain's coroutines are the experimental ones (engine/core/Coroutine.h): no warning for each use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fwasm-exceptions)

add_library(tweeny INTERFACE)
add_library(brannoch_thirdparty INTERFACE)
target_include_directories(brannoch_thirdparty SYSTEM INTERFACE
  ${BRANNOCH_WEB_LIBS}/include ${BRANNOCH_WEB_LIBS}/include/SDL2 ${WEB_HOST_HEADERS})
target_compile_definitions(brannoch_thirdparty INTERFACE BRANNOCH_WEB=1 FMT_HEADER_ONLY=1)
set(lib ${BRANNOCH_WEB_LIBS}/lib)
target_link_libraries(brannoch_thirdparty INTERFACE
  ${lib}/libSDL2_ttf.a ${lib}/libSDL2_image.a ${lib}/libSDL2_mixer.a ${lib}/libSDL2.a ${lib}/libfreetype.a
  ${lib}/libbz2.a)

add_library(brannoch_thirdparty_private INTERFACE)
target_compile_definitions(brannoch_thirdparty_private INTERFACE SPDLOG_FMT_EXTERNAL=1)

add_library(CLI11::CLI11 INTERFACE IMPORTED)
