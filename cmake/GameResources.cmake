# The game's resources as a build puts them beside the game: resources/ of the source tree, the
# Roboto fonts of Debian's fonts-roboto (copied, never committed), and the icons, hand-drawn
# SVGs in resources/icons (white on transparent, so the renderer tints them per scheme),
# rendered to 96 px PNGs as sprites/NAME.png, where sprite "sprites/NAME" finds them (needs
# rsvg-convert, Debian's librsvg2-bin). Each file is copied or rendered again only when its
# source changes.
#
#   sudoku_game_resources(TARGET OUT_DIR)  makes TARGET, which fills OUT_DIR.
set(SUDOKU_SPRITE_SIZE 96)  # px; the largest icon on screen is below this at 1334 px height

find_file(SUDOKU_FONT_REGULAR Roboto-Regular.ttf
  PATHS /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF /usr/share/fonts/truetype/roboto/unhinted
        /usr/share/fonts/truetype/roboto/hinted /usr/share/fonts/truetype/roboto
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(SUDOKU_FONT_BOLD Roboto-Bold.ttf
  PATHS /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF /usr/share/fonts/truetype/roboto/unhinted
        /usr/share/fonts/truetype/roboto/hinted /usr/share/fonts/truetype/roboto
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_program(RSVG_CONVERT rsvg-convert NO_CMAKE_FIND_ROOT_PATH)

# The address the game's share links start with (BASE/ofl.php?mode=M&level=L): the web game's
# address, where the page that opens a shared level lives. Its default is resources/config.json's
# share_link_base; a build for another site gives its own, for example
# -DSUDOKU_SHARE_LINK_BASE=https://games.example.org/sudoku/. The build's config.json carries it.
# (The web game shares links under the address it is served from, whatever this says.)
set(sudoku_config_json ${PROJECT_SOURCE_DIR}/resources/config.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sudoku_config_json})
file(READ ${sudoku_config_json} sudoku_config_text)
string(JSON sudoku_default_share_base GET "${sudoku_config_text}" share_link_base)
set(SUDOKU_SHARE_LINK_BASE "${sudoku_default_share_base}" CACHE STRING
    "The address share links start with: scheme, host, an optional folder, and a final /")
if(NOT SUDOKU_SHARE_LINK_BASE MATCHES "^https?://[A-Za-z0-9.:-]+/([A-Za-z0-9._~-]+/)*$")
  message(FATAL_ERROR "SUDOKU_SHARE_LINK_BASE must be an http(s) address of a host and folder "
                      "ending in /, such as https://games.example.org/sudoku/, not "
                      "\"${SUDOKU_SHARE_LINK_BASE}\"")
endif()

# The resources by name (config.json aside, which the build writes): the level packs, the
# localisation files, and the icons (resources/icons/NAME.svg, drawn as sprites/NAME.png).
set(sudoku_resource_files
  levels/Tutorial.txt levels/Easy.txt levels/Medium.txt levels/Hard.txt levels/Expert.txt
  localizedText_en.json localizedText_ru.json localizedText_esp.json)
set(sudoku_icons check close copy delta_down delta_up document equal eraser explain hint link menu
  palette pause pencil pencil_active play redo restart settings shield spinner star trophy
  trophy_solid undo video well_done well_done_solid)

function(sudoku_game_resources target out)
  if(NOT SUDOKU_FONT_REGULAR OR NOT SUDOKU_FONT_BOLD)
    message(FATAL_ERROR "Roboto-Regular.ttf and Roboto-Bold.ttf not found: apt-get install fonts-roboto")
  endif()
  if(NOT RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert not found: apt-get install librsvg2-bin")
  endif()
  set(src ${PROJECT_SOURCE_DIR}/resources)
  set(files ${sudoku_resource_files})
  foreach(icon ${sudoku_icons})
    list(APPEND files icons/${icon}.svg)
  endforeach()
  # config.json with the build's share-link base (written only when it changes).
  # The connectivity probe asks the same site for its "online" page, as the web game does.
  string(JSON built_config SET "${sudoku_config_text}" share_link_base
         "\"${SUDOKU_SHARE_LINK_BASE}\"")
  string(JSON built_config SET "${built_config}" probe_address
         "\"${SUDOKU_SHARE_LINK_BASE}online\"")
  set(built_config_file ${CMAKE_CURRENT_BINARY_DIR}/${target}-config.json)
  file(GENERATE OUTPUT ${built_config_file} CONTENT "${built_config}\n")
  add_custom_command(OUTPUT ${out}/config.json
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${built_config_file} ${out}/config.json
    DEPENDS ${built_config_file} VERBATIM)
  set(outputs ${out}/config.json)
  foreach(rel ${files})
    add_custom_command(OUTPUT ${out}/${rel}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src}/${rel} ${out}/${rel}
      DEPENDS ${src}/${rel} VERBATIM)
    list(APPEND outputs ${out}/${rel})
  endforeach()
  foreach(font ${SUDOKU_FONT_REGULAR} ${SUDOKU_FONT_BOLD})
    get_filename_component(name ${font} NAME)
    add_custom_command(OUTPUT ${out}/fonts/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${out}/fonts/${name}
      DEPENDS ${font} VERBATIM)
    list(APPEND outputs ${out}/fonts/${name})
  endforeach()
  foreach(name ${sudoku_icons})
    set(svg ${src}/icons/${name}.svg)
    add_custom_command(OUTPUT ${out}/sprites/${name}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/sprites
      COMMAND ${RSVG_CONVERT} -w ${SUDOKU_SPRITE_SIZE} -h ${SUDOKU_SPRITE_SIZE}
              -o ${out}/sprites/${name}.png ${svg}
      DEPENDS ${svg} VERBATIM)
    list(APPEND outputs ${out}/sprites/${name}.png)
  endforeach()
  add_custom_target(${target} DEPENDS ${outputs})
  set(${target}_files ${outputs} PARENT_SCOPE)  # every file the target writes into `out`
endfunction()
