# Links the game for the browser and lays out the static site in <build>/site: our own page, the program's
# .js/.wasm/.data, the web app manifest, the service worker and the icons.
set(WEB_PAGE_DIR ${CMAKE_SOURCE_DIR}/app/web)
set(WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(WEB_PACK_DIR ${CMAKE_BINARY_DIR}/pack)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The font cutter needs Debian's python3-fonttools, which only Debian's own interpreter sees.
find_program(WEB_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# What the program reads at run time, in one folder that becomes brannoch.data: the designer's assets, the
# rasterised art, and the fonts cut down to the letters the game can show.
set(WEB_FONT_STAMP ${WEB_PACK_DIR}/fonts/.stamp)
file(GLOB WEB_TEXT_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/text/*.json)
add_custom_command(OUTPUT ${WEB_FONT_STAMP}
  COMMAND ${WEB_DEBIAN_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py ${WEB_PACK_DIR}/fonts
          ${CMAKE_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_FONT_STAMP}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py ${WEB_TEXT_TABLES}
  COMMENT "Fonts for the web build"
  VERBATIM)
set(WEB_PACK_STAMP ${WEB_PACK_DIR}/.stamp)
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${WEB_PACK_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/pack.py ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/art
          ${WEB_PACK_DIR} ${CMAKE_BINARY_DIR}/packed-pictures
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_PACK_STAMP}
  DEPENDS ${WEB_ASSET_FILES} ${WEB_FONT_STAMP} ${CMAKE_SOURCE_DIR}/tools/web/pack.py art
  COMMENT "Files of the web build"
  VERBATIM)
add_custom_target(web_pack DEPENDS ${WEB_PACK_STAMP})
add_dependencies(brannoch web_pack)

set_target_properties(brannoch PROPERTIES SUFFIX ".js")
set_property(TARGET brannoch APPEND PROPERTY LINK_DEPENDS ${WEB_PACK_STAMP} ${WEB_PAGE_DIR}/pre.js)
# Threads need the page cross-origin isolated (the server's headers) and workers made before they are
# needed: a thread started while none is free waits for the page, and a join on the main thread then never
# returns. The pool covers the engine's peak (the picture and sound workers, the font finder).
target_link_options(brannoch PRIVATE
  -sENVIRONMENT=web,worker -Wno-pthreads-mem-growth
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMAXIMUM_MEMORY=1073741824
  -sPTHREAD_POOL_SIZE=12
  -sTOTAL_STACK=2097152
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_htons,_ntohs
  --pre-js ${WEB_PAGE_DIR}/pre.js
  --preload-file ${WEB_PACK_DIR}@/)

# The site: the page and its files beside the program; the service worker's cache is named by the content.
set(WEB_PAGE_FILES index.html manifest.webmanifest sw.js)
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_SITE_DIR}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/make_site.py ${WEB_PAGE_DIR} ${CMAKE_BINARY_DIR}
          ${WEB_SITE_DIR} ${CMAKE_SOURCE_DIR}/assets/art/icons/app_icon.svg
  DEPENDS brannoch ${CMAKE_SOURCE_DIR}/tools/web/make_site.py
  COMMENT "Web site in ${WEB_SITE_DIR}"
  VERBATIM)
