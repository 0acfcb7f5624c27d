# The layers of the code as library targets, each seeing only what it may use.
#
# A target's headers are reached through a view of its own: a folder in the build tree holding a
# link to each of the target's source folders and nothing else. The view is the target's public
# include directory, so a target sees its own folders and, through what it links, the views of
# the layers below it; a header of a layer above it is not found, and the include fails to
# compile. (Headers are included by their path from the view: "board/Block.h".)

# sudoku_view(TARGET ROOT FOLDER...): TARGET's headers are ROOT/FOLDER/..., included as
# "FOLDER/...".
function(sudoku_view target root)
  set(view ${PROJECT_BINARY_DIR}/views/${target})
  file(REMOVE_RECURSE ${view})  # the links of an earlier configure (removes links, not folders)
  foreach(folder ${ARGN})
    get_filename_component(parent ${view}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${root}/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${view})
endfunction()

# sudoku_layer(TARGET FOLDERS folder... [USES target...]): one static library of the folders
# of src/ named, each listing its sources in its own CMakeLists.txt (target_sources(${layer}
# PRIVATE ...)), on top of the layers it USES.
function(sudoku_layer target)
  cmake_parse_arguments(arg "" "" "FOLDERS;USES" ${ARGN})
  add_library(${target} STATIC)
  sudoku_view(${target} ${PROJECT_SOURCE_DIR}/src ${arg_FOLDERS})
  target_link_libraries(${target} PUBLIC sudoku_warnings ${arg_USES})
  set(layer ${target})
  foreach(folder ${arg_FOLDERS})
    add_subdirectory(${PROJECT_SOURCE_DIR}/src/${folder} ${PROJECT_BINARY_DIR}/src/${folder})
  endforeach()
endfunction()
