#pragma once
// The current room: null before the first room and while no room is loaded.
// Rooms are not loaded here yet, so it stays null.

class CRoom;

extern CRoom* CurrentRoom;
