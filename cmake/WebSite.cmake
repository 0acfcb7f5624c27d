# Assembles the web game's site (run with cmake -P by the sudoku_site target): the page and its
# scripts, the compiled game, the icons rendered from the game's SVG icon, the manifest, and the
# service worker with this build's version and file list, and each file compressed beside it.
#   -DSITE_SRC= -DSITE_OUT= -DGAME_DIR= -DICON_SVG= -DVERSION=
#   -DPAGE_FILES=a,b,...   the page's files the worker caches, copied as they are
string(REPLACE "," ";" page_files "${PAGE_FILES}")
file(MAKE_DIRECTORY ${SITE_OUT}/icons)
foreach(f ${page_files} online)
  configure_file(${SITE_SRC}/${f} ${SITE_OUT}/${f} COPYONLY)
endforeach()
foreach(f sudoku.wasm sudoku.data)
  configure_file(${GAME_DIR}/${f} ${SITE_OUT}/${f} COPYONLY)
endforeach()
# Emscripten's packager gives the data a random id at every link; the id is the data's hash
# here, so the same sources build the same site (and the service worker keeps what it has).
file(READ ${GAME_DIR}/sudoku.js game_js)
file(SHA256 ${GAME_DIR}/sudoku.data data_hash)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" data_id ${data_hash})
string(REGEX REPLACE "\"package_uuid\": *\"[0-9a-f-]+\"" "\"package_uuid\":\"${data_id}\"" game_js "${game_js}")
file(WRITE ${SITE_OUT}/sudoku.js.part "${game_js}")
configure_file(${SITE_OUT}/sudoku.js.part ${SITE_OUT}/sudoku.js COPYONLY)
file(REMOVE ${SITE_OUT}/sudoku.js.part)

find_program(RSVG rsvg-convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
foreach(size 192 512)
  if(NOT EXISTS ${SITE_OUT}/icons/icon-${size}.png OR ${ICON_SVG} IS_NEWER_THAN ${SITE_OUT}/icons/icon-${size}.png)
    execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${SITE_OUT}/icons/icon-${size}.png ${ICON_SVG}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
# A maskable icon keeps its picture inside the middle 80% (the part every mask shows) on a
# full background of the scheme's colour.
if(NOT EXISTS ${SITE_OUT}/icons/maskable-512.png OR ${ICON_SVG} IS_NEWER_THAN ${SITE_OUT}/icons/maskable-512.png)
  execute_process(COMMAND ${RSVG} -w 360 -h 360 --page-width 512 --page-height 512 --left 76 --top 76
                          -b "#2B3A55" -o ${SITE_OUT}/icons/maskable-512.png ${ICON_SVG}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()

# The version names the service worker's cache: the build's version and a hash of every file,
# so any change makes a new cache and the old one is dropped.
set(files ${page_files} sudoku.js sudoku.wasm sudoku.data icons/icon-192.png icons/icon-512.png
          icons/maskable-512.png)
set(hashes "")
set(list "")
foreach(f ${files})
  file(SHA256 ${SITE_OUT}/${f} h)
  string(APPEND hashes ${h})
  string(APPEND list "\"${f}\", ")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING ${all} 0 12 short)
set(VERSION "${VERSION}-${short}")
string(REGEX REPLACE ", $" "" FILES "${list}")
configure_file(${SITE_SRC}/sw.js ${SITE_OUT}/sw.js @ONLY)
file(WRITE ${SITE_OUT}/version.txt "${VERSION}\n")

# Each file compressed beside it (FILE.br, FILE.gz), for serve.mjs and static hosts that serve
# precompressed files.
find_program(NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
execute_process(COMMAND ${NODE} ${SITE_SRC}/../precompress.mjs ${SITE_OUT} COMMAND_ERROR_IS_FATAL ANY)
