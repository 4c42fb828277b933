# A room is one library built from the units of its folder. A room with no
# units yet is an interface library, so the rooms above can link it already.
function(velmorant_room name)
  cmake_parse_arguments(ROOM "" "" "SOURCES;INCLUDE;LINK" ${ARGN})
  if(ROOM_SOURCES)
    add_library(${name} STATIC ${ROOM_SOURCES})
    target_include_directories(${name} PUBLIC ${ROOM_INCLUDE})
    target_link_libraries(${name} PUBLIC ${ROOM_LINK})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ROOM_INCLUDE})
    target_link_libraries(${name} INTERFACE ${ROOM_LINK})
  endif()
endfunction()

# Source file names in reports read "code/foundation/GFile.cpp", never a
# build machine's folder. The root maps the checkout's absolute path; with
# ccache's base folder set, sources are compiled by their path relative to
# the build folder of the directory, which this maps too. Call it at the top
# of every CMakeLists.txt that defines targets.
macro(velmorant_relative_file_names)
  file(RELATIVE_PATH _velmorant_up ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  string(REGEX REPLACE "/$" "" _velmorant_up "${_velmorant_up}")
  if(_velmorant_up)
    add_compile_options(-fmacro-prefix-map=${_velmorant_up}/=)
  endif()
endmacro()
