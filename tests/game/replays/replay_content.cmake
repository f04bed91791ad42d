# Makes the recorded runs' copy of the game's content: the game as it ships
# with the runs' rooms (every rm_*.json beside this file, with its map)
# appended to the room table in name order, so the boot and the game manager
# are the game's own and no shipped room changes.
#   cmake -DCONTENT=<the copy's folder> -DROOMS=<folder of the room files> -P replay_content.cmake
file(GLOB rooms RELATIVE ${ROOMS} ${ROOMS}/rm_*.json)
list(SORT rooms)
set(entries "")
foreach(room IN LISTS rooms)
  string(REGEX REPLACE "\\.json$" ".txt" map "${room}")
  file(COPY ${ROOMS}/${room} ${ROOMS}/${map} DESTINATION ${CONTENT}/rooms)
  string(APPEND entries ",\n  \"rooms/${room}\"")
endforeach()
file(READ ${CONTENT}/rooms.json text)
string(REGEX REPLACE "\"[ \n]*\\][ \n]*}[ \n]*$" "\"${entries}\n ]\n}\n" appended "${text}")
if(appended STREQUAL text)
  message(FATAL_ERROR "replay_content.cmake: the room table's end is not where it was expected")
endif()
file(WRITE ${CONTENT}/rooms.json "${appended}")
