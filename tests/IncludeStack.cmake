# Checks that the client's folders form a stack: a file under src/<folder>/ includes only its own
# folder and the folders of lower levels. Folders of one level do not include each other.
# Run: cmake -DSOURCE_DIR=<repository>/src -P IncludeStack.cmake
set(levels
  "platform"
  "model"
  "net"
  "mainwindow"
  "sound results props"
  "chat play"
  "autoplay spectator"
  "dispatch"
  "app")

set(level 0)
foreach(line IN LISTS levels)
  string(REPLACE " " ";" folders "${line}")
  foreach(folder IN LISTS folders)
    set(level_of_${folder} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

set(faults 0)
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    continue()
  endif()
  if(NOT DEFINED level_of_${folder})
    message(SEND_ERROR "src/${folder}/ has no place in the stack: add it to ${CMAKE_CURRENT_LIST_FILE}")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][A-Za-z0-9_]+/")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([A-Za-z0-9_]+)/.*" "\\1" included "${include}")
      if(included STREQUAL folder OR NOT IS_DIRECTORY ${SOURCE_DIR}/${included})
        continue()
      endif()
      if(NOT DEFINED level_of_${included})
        continue() # reported with its folder above
      endif()
      if(NOT level_of_${included} LESS level_of_${folder})
        message(SEND_ERROR "src/${source} includes ${included}/, which is not below ${folder}/ in the stack")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the stack")
endif()
