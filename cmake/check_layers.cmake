# Checks every #include "..." of src/ against the layers of cmake/layers.cmake: a file may include
# headers of its own layer and of the layers below that it uses, nothing above or beside them.
#
#   cmake -DSOURCE_DIR=<the source tree> -P cmake/check_layers.cmake
#
# Prints one line per include that breaks the rule ("src/platform/x.cpp:12: includes
# "zoo/y.h" (layer gameplay), but the layer platform uses only itself") and fails; quiet otherwise.
# Includes of system headers (<...>) and of files that are no folder of src/ are not its business.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# Which layer a path below src/ belongs to: the layer of its longest listed folder.
function(layer_of path out)
  set(found "")
  set(found_length 0)
  foreach(layer IN LISTS TIDEPAWS_LAYERS)
    foreach(dir IN LISTS TIDEPAWS_LAYER_${layer}_DIRS)
      string(LENGTH "${dir}/" length)
      string(SUBSTRING "${path}" 0 ${length} head)
      if(head STREQUAL "${dir}/" AND length GREATER found_length)
        set(found ${layer})
        set(found_length ${length})
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Every layer a layer may include: itself and, through USES, all it stands on.
foreach(layer IN LISTS TIDEPAWS_LAYERS)
  set(reach ${layer})
  set(todo ${TIDEPAWS_LAYER_${layer}_USES})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND todo ${TIDEPAWS_LAYER_${next}_USES})
    endif()
  endwhile()
  set(reach_${layer} ${reach})
endforeach()

set(broken 0)
foreach(layer IN LISTS TIDEPAWS_LAYERS)
  foreach(dir IN LISTS TIDEPAWS_LAYER_${layer}_DIRS)
    file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
    foreach(file IN LISTS files)
      layer_of(${file} own)
      if(NOT own STREQUAL layer)
        continue()  # a folder of a higher layer nested in this one checks it
      endif()
      file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
        layer_of("src/${header}" target)
        if(NOT target OR target IN_LIST reach_${layer})
          continue()
        endif()
        # Only now is the line number worth finding: one more than the line breaks before it.
        file(READ ${SOURCE_DIR}/${file} content)
        string(FIND "${content}" "${line}" at)
        string(SUBSTRING "${content}" 0 ${at} before)
        string(REGEX REPLACE "[^\n]" "" breaks "${before}")
        string(LENGTH "${breaks}" number)
        math(EXPR number "${number} + 1")
        string(REPLACE ";" ", " allowed "${reach_${layer}}")
        message("${file}:${number}: includes \"${header}\" (layer ${target}), but the layer ${layer} may include only "
                "${allowed} (cmake/layers.cmake)")
        math(EXPR broken "${broken} + 1")
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include(s) go up or across the layers of src/")
endif()
