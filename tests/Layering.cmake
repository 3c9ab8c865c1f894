# The one-way layering of src/: a file may include headers only of its own library and of the libraries
# listed before it in src/CMakeLists.txt, and a library may link only those. The order is read from the
# add_subdirectory() lines of src/CMakeLists.txt, so a library added there is checked by the same rule.
#
#   cmake -DSOURCE_DIR=<project root> -P Layering.cmake
#
# A file belongs to the longest listed folder its path starts with; an included "a/b/C.h" to the longest
# listed folder it starts with (includes of no listed folder, such as system headers, are not checked).
# The library of a folder is its path with '/' as '_' (engine/core: engine_core).
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "Layering.cmake: SOURCE_DIR is not set")
endif()
set(src "${SOURCE_DIR}/src")

file(STRINGS "${src}/CMakeLists.txt" lines REGEX "^[ \t]*add_subdirectory\\(")
set(layers "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[ \t]*add_subdirectory\\([ \t]*([^ \t)]+).*$" "\\1" folder "${line}")
  list(APPEND layers "${folder}")
endforeach()
list(LENGTH layers layerCount)
if(layerCount EQUAL 0)
  message(FATAL_ERROR "Layering.cmake: no add_subdirectory() lines in ${src}/CMakeLists.txt")
endif()

# The index of the longest listed folder that `path` (relative to src/) lies in, or -1.
function(layer_of path out)
  set(best -1)
  set(bestLength 0)
  set(index 0)
  foreach(folder IN LISTS layers)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/" AND length GREATER bestLength)
      set(best ${index})
      set(bestLength ${length})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

set(faults "")

# Includes.
file(GLOB_RECURSE files RELATIVE "${src}" "${src}/*.h" "${src}/*.cpp")
foreach(file IN LISTS files)
  layer_of("${file}" own)
  if(own EQUAL -1)
    list(APPEND faults "${file}: in no library listed in src/CMakeLists.txt")
    continue()
  endif()
  list(GET layers ${own} ownFolder)
  file(STRINGS "${src}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${include}")
    layer_of("${header}" target)
    if(target GREATER own)
      list(GET layers ${target} targetFolder)
      list(APPEND faults "${file}: includes \"${header}\" of ${targetFolder}, a layer above ${ownFolder}")
    endif()
  endforeach()
endforeach()

# Links: the DEPS of each folder's arclane_library() and the libraries of its target_link_libraries().
set(names "")
foreach(folder IN LISTS layers)
  string(REPLACE "/" "_" name "${folder}")
  list(APPEND names "${name}")
endforeach()
set(index 0)
foreach(folder IN LISTS layers)
  if(EXISTS "${src}/${folder}/CMakeLists.txt")
    file(READ "${src}/${folder}/CMakeLists.txt" text)
    string(REGEX REPLACE "#[^\n]*" "" text "${text}")
    string(REGEX MATCHALL "(arclane_library|target_link_libraries)\\([^)]*\\)" calls "${text}")
    foreach(call IN LISTS calls)
      string(REGEX REPLACE "^[a-z_]+\\(|\\)$" "" call "${call}")
      string(REGEX REPLACE "[ \t\r\n]+" ";" words "${call}")
      foreach(word IN LISTS words)
        list(FIND names "${word}" target)
        if(target GREATER index)
          list(GET layers ${target} targetFolder)
          list(APPEND faults "${folder}/CMakeLists.txt: links ${word}, a layer above ${folder}")
        endif()
      endforeach()
    endforeach()
  endif()
  math(EXPR index "${index} + 1")
endforeach()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${count} references point up the layer order of src/CMakeLists.txt:\n  ${text}")
endif()
message(STATUS "layering: ${layerCount} libraries, every include and link points down")
