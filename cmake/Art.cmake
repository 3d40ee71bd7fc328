# Rasterises every SVG under assets/art/ into <build>/art/ with the same relative path.
# One command per picture, so Ninja renders them in parallel and only the changed ones again.
# An art id is the picture's path under assets/art without its extension ("ui/panel").
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: run `make deps` (package librsvg2-bin)")
endif()

set(ART_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets/art)
set(ART_OUTPUT_DIR ${CMAKE_BINARY_DIR}/art)
file(GLOB_RECURSE ART_SVGS CONFIGURE_DEPENDS ${ART_SOURCE_DIR}/*.svg)

set(ART_PNGS)
foreach(svg IN LISTS ART_SVGS)
  file(RELATIVE_PATH rel ${ART_SOURCE_DIR} ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" relPng ${rel})
  set(png ${ART_OUTPUT_DIR}/${relPng})
  get_filename_component(pngDir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pngDir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Art ${rel}"
    VERBATIM)
  list(APPEND ART_PNGS ${png})
  # Large pictures (the backgrounds) also at half their size: the default window draws them so, and a
  # quarter of the pixels inflates several times faster than shrinking the full picture at start-up.
  file(READ ${svg} svgHead LIMIT 1024)
  if(svgHead MATCHES "<svg[^>]* width=\"([0-9]+)\"[^>]* height=\"([0-9]+)\"")
    math(EXPR svgArea "${CMAKE_MATCH_1} * ${CMAKE_MATCH_2}")
    if(svgArea GREATER_EQUAL 262144)
      string(REGEX REPLACE "\\.png$" ".half.png" halfPng ${png})
      add_custom_command(OUTPUT ${halfPng}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${pngDir}
        COMMAND ${RSVG_CONVERT} --format=png --zoom=0.5 --output=${halfPng} ${svg}
        DEPENDS ${svg}
        COMMENT "Art ${rel}, half size"
        VERBATIM)
      list(APPEND ART_PNGS ${halfPng})
    endif()
  endif()
endforeach()

add_custom_target(art DEPENDS ${ART_PNGS})
add_dependencies(brannoch art)

# The tests read the rasterised pictures too; their target is declared after this file is included.
function(brannoch_art_late_dependencies)
  foreach(target brannoch_tests)
    if(TARGET ${target})
      add_dependencies(${target} art)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL brannoch_art_late_dependencies)
