# The one-way layering of src/: a file may include headers only of its own library and of the libraries
# before it in the build order, and a library may link only those.
#
#   cmake -DSOURCE_DIR=<project root> -P Layering.cmake
#
# The build order is read from the add_subdirectory() lines of src/CMakeLists.txt, each added folder
# followed by the folders its own CMakeLists.txt adds (ui/framework, then its list, screens, widgets and
# frame; lua, then lua/lib), so a library added anywhere is checked by the same rule. It must agree with the
# order of docs/architecture.md ("## Layers"), kept below as `guide`: a folder that appears in the build
# order takes its place there, and every CMakeLists.txt under src/ must be reached by the build order.
#
# A file belongs to the longest listed folder its path starts with; an included "a/b/C.h" to the longest
# listed folder it starts with (includes of no listed folder, such as system headers, are not checked).
# A folder's library is the one its CMakeLists.txt declares (arclane_library, add_library), else its path
# with '/' as '_'.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "Layering.cmake: SOURCE_DIR is not set")
endif()
set(src "${SOURCE_DIR}/src")

# The architecture's order from the bottom, one entry a rank; folders of one rank are joined by '|'. A
# folder takes the rank of the longest entry it is or lies in.
set(guide
    "engine"
    "foundation"
    "config"
    "net"
    "data"
    "battle/core"
    "battle/actors"
    "stage"
    "pilot"
    "lua"
    "ui/framework"
    "ui/screens|ui/screens/common"
    "platform"
    "ui/screens/stage|ui/screens/hangar|ui/screens/shop|ui/screens/system"
    "app"
    "main")

set(faults "")

# The CMakeLists.txt text without its comments.
function(read_cmake file out)
  file(READ "${file}" text)
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Appends `folder` and, depth first, the folders its CMakeLists.txt adds to `layers`.
function(add_layer folder)
  list(APPEND layers "${folder}")
  set(file "${src}/${folder}/CMakeLists.txt")
  if(EXISTS "${file}")
    read_cmake("${file}" text)
    string(REGEX MATCHALL "add_subdirectory\\([ \t]*[^ \t)]+" subs "${text}")
    set(layers "${layers}" PARENT_SCOPE)
    foreach(sub IN LISTS subs)
      string(REGEX REPLACE "^add_subdirectory\\([ \t]*" "" sub "${sub}")
      add_layer("${folder}/${sub}")
    endforeach()
  endif()
  set(layers "${layers}" PARENT_SCOPE)
endfunction()

set(layers "")
read_cmake("${src}/CMakeLists.txt" top)
string(REGEX MATCHALL "add_subdirectory\\([ \t]*[^ \t)]+" tops "${top}")
foreach(folder IN LISTS tops)
  string(REGEX REPLACE "^add_subdirectory\\([ \t]*" "" folder "${folder}")
  add_layer("${folder}")
endforeach()
list(LENGTH layers layerCount)
if(layerCount EQUAL 0)
  message(FATAL_ERROR "Layering.cmake: no add_subdirectory() lines in ${src}/CMakeLists.txt")
endif()

# Every CMakeLists.txt below src/ is one of the build order's.
file(GLOB_RECURSE cmakeFiles RELATIVE "${src}" "${src}/*/CMakeLists.txt")
list(SORT cmakeFiles)
foreach(file IN LISTS cmakeFiles)
  get_filename_component(folder "${file}" DIRECTORY)
  list(FIND layers "${folder}" found)
  if(found EQUAL -1)
    list(APPEND faults "${file}: no add_subdirectory() of the build order reaches it")
  endif()
endforeach()

# The rank of `folder` in the guide, or -1.
function(rank_of folder out)
  set(best -1)
  set(bestLength 0)
  set(rank 0)
  foreach(entry IN LISTS guide)
    string(REPLACE "|" ";" alternatives "${entry}")
    foreach(alternative IN LISTS alternatives)
      string(LENGTH "${alternative}/" length)
      string(SUBSTRING "${folder}/" 0 ${length} head)
      if(head STREQUAL "${alternative}/" AND length GREATER bestLength)
        set(best ${rank})
        set(bestLength ${length})
      endif()
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# The build order keeps the guide's: no folder comes after one the guide puts above it.
set(highest -1)
set(highestFolder "")
foreach(folder IN LISTS layers)
  rank_of("${folder}" rank)
  if(rank EQUAL -1)
    list(APPEND faults "${folder}: has no place in the layer order of the architecture guide")
  elseif(rank LESS highest)
    list(APPEND faults "${folder}: built after ${highestFolder}, which the architecture guide puts above it")
  elseif(rank GREATER highest)
    set(highest ${rank})
    set(highestFolder "${folder}")
  endif()
endforeach()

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

# Includes.
file(GLOB_RECURSE files RELATIVE "${src}" "${src}/*.h" "${src}/*.cpp")
list(SORT files)
foreach(file IN LISTS files)
  layer_of("${file}" own)
  if(own EQUAL -1)
    list(APPEND faults "${file}: in no library of the build order")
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

# Links: the libraries named in each folder's arclane_library(), target_link_libraries() and add_library().
set(names "")
foreach(folder IN LISTS layers)
  string(REPLACE "/" "_" name "${folder}")
  set(file "${src}/${folder}/CMakeLists.txt")
  if(EXISTS "${file}")
    read_cmake("${file}" text)
    if(text MATCHES "(arclane_library|add_library)\\([ \t\r\n]*([A-Za-z0-9_]+)")
      set(name "${CMAKE_MATCH_2}")
    endif()
  endif()
  list(APPEND names "${name}")
endforeach()
set(index 0)
foreach(folder IN LISTS layers)
  set(file "${src}/${folder}/CMakeLists.txt")
  if(EXISTS "${file}")
    read_cmake("${file}" text)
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
  message(FATAL_ERROR "${count} faults in the layering of src/:\n  ${text}")
endif()
list(JOIN layers " " order)
message(STATUS "layering: ${layerCount} libraries, every include and link points down: ${order}")
