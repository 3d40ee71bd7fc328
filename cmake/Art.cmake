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

# A picture's size in pixels from its <svg> element's width and height; empty where it gives none.
function(art_svg_size svg widthVar heightVar)
  file(READ ${svg} head LIMIT 1024)
  if(head MATCHES "<svg[^>]* width=\"([0-9]+)\"[^>]* height=\"([0-9]+)\"")
    set(${widthVar} ${CMAKE_MATCH_1} PARENT_SCOPE)
    set(${heightVar} ${CMAKE_MATCH_2} PARENT_SCOPE)
  else()
    set(${widthVar} "" PARENT_SCOPE)
    set(${heightVar} "" PARENT_SCOPE)
  endif()
endfunction()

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
  art_svg_size(${svg} svgW svgH)
  if(svgW)
    math(EXPR svgArea "${svgW} * ${svgH}")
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

# The title's backdrop: the first stage's meadow as the title screen shows it (the middle of the landscape at
# the full height of the 1080 x 1920 canvas), with its half-size copy, so that the title copies it as it is
# instead of stretching the whole landscape to show a third of it.
set(TITLE_SVG ${ART_SOURCE_DIR}/backgrounds/stage_grassland.svg)
art_svg_size(${TITLE_SVG} svgW svgH)
if(NOT svgW)
  message(FATAL_ERROR "no size in ${TITLE_SVG}")
endif()
set(titleOutputs)
set(titleCommands)
foreach(step IN ITEMS "1080;1920;title.png" "540;960;title.half.png")
  list(GET step 0 pageW)
  list(GET step 1 pageH)
  list(GET step 2 name)
  # Scaled to the page's height and centred: the left edge lies half the overhang to the left, in quarters
  # of a pixel so that the cut falls where the title's layout puts it.
  math(EXPR overhang4 "(${svgW} * ${pageH} * 4 / ${svgH} - ${pageW} * 4) / 2")
  math(EXPR leftWhole "${overhang4} / 4")
  math(EXPR leftQuarters "(${overhang4} % 4) * 25")
  math(EXPR zoom100 "${pageH} * 100 / ${svgH}")
  math(EXPR zoomWhole "${zoom100} / 100")
  math(EXPR zoomPart "${zoom100} % 100")
  if(zoomPart LESS 10)
    set(zoomPart "0${zoomPart}")
  endif()
  set(out ${ART_OUTPUT_DIR}/backgrounds/${name})
  list(APPEND titleOutputs ${out})
  list(APPEND titleCommands COMMAND ${RSVG_CONVERT} --format=png --zoom=${zoomWhole}.${zoomPart}
       --page-width=${pageW} --page-height=${pageH} --left=-${leftWhole}.${leftQuarters} --top=0 --output=${out} ${TITLE_SVG})
endforeach()
add_custom_command(OUTPUT ${titleOutputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ART_OUTPUT_DIR}/backgrounds
  ${titleCommands}
  DEPENDS ${TITLE_SVG}
  COMMENT "Art backgrounds/title"
  VERBATIM)
list(APPEND ART_PNGS ${titleOutputs})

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
