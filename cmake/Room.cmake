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
