# The game's icons: hand-drawn SVGs in resources/icons (white on transparent, so the renderer
# tints them per scheme), rendered once at build time to 96 px PNGs in the game's resources,
# resources/sprites/NAME.png, where sprite "sprites/NAME" finds them. Needs rsvg-convert
# (Debian librsvg2-bin). Each picture is rendered again only when its SVG changes.
if(NOT TARGET sudoku)
  return()
endif()
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: apt-get install librsvg2-bin")
endif()

set(SUDOKU_SPRITE_SIZE 96)  # px; the largest icon on screen is below this at 1334 px height
get_target_property(sprites_app_dir sudoku BINARY_DIR)
set(sprites_out ${sprites_app_dir}/resources/sprites)
file(GLOB sprite_svgs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/*.svg)
set(sprite_pngs)
foreach(svg ${sprite_svgs})
  get_filename_component(name ${svg} NAME_WE)
  add_custom_command(OUTPUT ${sprites_out}/${name}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${sprites_out}
    COMMAND ${RSVG_CONVERT} -w ${SUDOKU_SPRITE_SIZE} -h ${SUDOKU_SPRITE_SIZE}
            -o ${sprites_out}/${name}.png ${svg}
    DEPENDS ${svg} VERBATIM)
  list(APPEND sprite_pngs ${sprites_out}/${name}.png)
endforeach()
add_custom_target(sudoku_sprites DEPENDS ${sprite_pngs})
add_dependencies(sudoku sudoku_sprites)
