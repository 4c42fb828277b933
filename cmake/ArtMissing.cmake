# cmake -DFOLDER=<build>/data -DTRIGGER=<build>/artgen.missing -P ArtMissing.cmake
# The art generator's step depends on TRIGGER. It is touched when a file the
# generator made last time (its list .artgen-made, in the data folder) is
# missing, or when there is no list yet, so the generator runs again and
# puts back what is gone; the generator rewrites no file whose bytes are
# already right. With everything there TRIGGER keeps its time.
cmake_minimum_required(VERSION 3.22)
set(missing "")
if(NOT EXISTS ${TRIGGER})
  set(missing "(first build)")
elseif(NOT EXISTS ${FOLDER}/.artgen-made)
  set(missing ".artgen-made")
else()
  file(STRINGS ${FOLDER}/.artgen-made made)
  foreach(relative IN LISTS made)
    if(NOT EXISTS ${FOLDER}/${relative})
      set(missing ${relative})
      break()
    endif()
  endforeach()
endif()
if(NOT missing STREQUAL "")
  if(EXISTS ${TRIGGER})
    message(STATUS "data/${missing} is missing: the pictures and sounds are made again")
  endif()
  file(TOUCH ${TRIGGER})
endif()
