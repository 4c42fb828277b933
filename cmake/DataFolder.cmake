# cmake -DSOURCE=<checkout>/data -DTARGET=<build>/data -P DataFolder.cmake
# Makes the build's data folder a real folder: a link to each entry of the
# checked-in data, and real folders for bitmaps/ and sounds/, where the art
# generator writes beside links to what is checked in there. A mod folder on
# disk (mods/<name>/data/) gets the same: real folders down to its own
# bitmaps/ and sounds/, so the add-on's generated art lands in the build. A data folder
# that is still a link from an earlier build is removed first (the link,
# never what it points to), so nothing generated lands in the checkout.
# Policies of today's CMake: a recursive glob lists links, never follows them.
cmake_minimum_required(VERSION 3.22)
if(IS_SYMLINK ${TARGET})
  file(REMOVE ${TARGET})
endif()
file(MAKE_DIRECTORY ${TARGET})
# The folders (relative to data/) that are made real, not linked.
set(real_folders "^(bitmaps|sounds|mods|mods/[^/]+|mods/[^/]+/data|mods/[^/]+/data/(bitmaps|sounds))$")

function(link_entries source target relative)
  file(GLOB entries RELATIVE ${source} ${source}/*)
  foreach(entry ${entries})
    set(link ${target}/${entry})
    if("${relative}" STREQUAL "")
      set(path ${entry})
    else()
      set(path ${relative}/${entry})
    endif()
    if(path MATCHES "${real_folders}" AND IS_DIRECTORY ${source}/${entry})
      if(IS_SYMLINK ${link})
        file(REMOVE ${link})
      endif()
      file(MAKE_DIRECTORY ${link})
      link_entries(${source}/${entry} ${link} ${path})
    elseif(NOT EXISTS ${link} AND NOT IS_SYMLINK ${link})
      file(CREATE_LINK ${source}/${entry} ${link} SYMBOLIC)
    endif()
  endforeach()
endfunction()
link_entries(${SOURCE} ${TARGET} "")

# A link whose checked-in entry has gone is dropped. Only the folder's own
# entries are looked at, not what the links lead to.
file(GLOB_RECURSE links LIST_DIRECTORIES true ${TARGET}/*)
foreach(link ${links})
  if(IS_SYMLINK ${link} AND NOT EXISTS ${link})
    file(REMOVE ${link})
  endif()
endforeach()
