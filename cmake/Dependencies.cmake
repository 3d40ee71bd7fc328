# Every library comes from Debian's packages (tools/deps.txt); nothing is vendored.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)   # no version: Debian's version file is broken
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(CURL REQUIRED)
find_package(BZip2 REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Fontconfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# tweeny is header-only with no CMake config.
add_library(tweeny INTERFACE)

add_library(brannoch_thirdparty INTERFACE)
target_link_libraries(brannoch_thirdparty INTERFACE
  SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer
  nlohmann_json::nlohmann_json fmt::fmt CURL::libcurl BZip2::BZip2 Threads::Threads tweeny)

add_library(brannoch_thirdparty_private INTERFACE)
target_link_libraries(brannoch_thirdparty_private INTERFACE spdlog::spdlog Fontconfig::Fontconfig)

# Xlib (already beneath SDL's X11 video driver) lets the window ask the X server whether GL could reach a GPU.
pkg_check_modules(XLIB IMPORTED_TARGET x11)
if(XLIB_FOUND)
  target_link_libraries(brannoch_thirdparty_private INTERFACE PkgConfig::XLIB)
  target_compile_definitions(brannoch_thirdparty_private INTERFACE BRANNOCH_HAVE_X11=1)
endif()
