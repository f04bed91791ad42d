# Makes the save data tests' copy of the game's content wait in its first
# room: the first and title rooms hold no game manager, and the loader stays
# in the room it is made in (-DCONTENT=<the copy's folder>).
foreach(room rm_init rm_title)
  file(READ ${CONTENT}/rooms/${room}.json text)
  string(REGEX REPLACE ",[ \n]*\"instances\": \\[[^]]*\\]" "" text "${text}")
  file(WRITE ${CONTENT}/rooms/${room}.json "${text}")
endforeach()
file(READ ${CONTENT}/objects.json text)
string(REPLACE "{\"name\": \"LOADEROBJ\", \"persistent\": true}" "{\"name\": \"LOADEROBJ\"}" text "${text}")
file(WRITE ${CONTENT}/objects.json "${text}")
