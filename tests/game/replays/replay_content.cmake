# Makes the recorded runs' copy of the game's content: the game as it ships
# with the run's room appended to the room table, so the boot and the game
# manager are the game's own and no shipped room changes.
#   cmake -DCONTENT=<the copy's folder> -DROOMS=<folder of the room files> -P replay_content.cmake
foreach(file rm_player_run.json rm_player_run.txt)
  file(COPY ${ROOMS}/${file} DESTINATION ${CONTENT}/rooms)
endforeach()
file(READ ${CONTENT}/rooms.json text)
string(REGEX REPLACE "\"[ \n]*\\][ \n]*}[ \n]*$" "\",\n  \"rooms/rm_player_run.json\"\n ]\n}\n" appended "${text}")
if(appended STREQUAL text)
  message(FATAL_ERROR "replay_content.cmake: the room table's end is not where it was expected")
endif()
file(WRITE ${CONTENT}/rooms.json "${appended}")
