#pragma once
// Building a room template's layers from the layer records of the ROOM chunk
// (layouts in Room_Load.h). The records are checked by the chunk's reader
// before anything is built, so building trusts them. Names, element names
// and text-element texts point into the game data; tilemap cell streams are
// decoded into owned cells here. Main thread only.

#include <cstdint>

class CRoom;

// Builds every layer of the list at that image offset (0: none) into the
// room, in list order. The first call in the process fills the free lists.
void Layer_BuildFromRoomData(CRoom* room, uint32_t layerListOffset);

// Expands a cell stream (at most `available` bytes) into cellCount cells:
// packets c >= 0x80 repeat the next u32 (c & 0x7F) + 1 times, packets
// c < 0x80 copy the next c cells. Cells past cellCount are not stored; cells
// the stream does not reach stay as they are. When the packets give another
// number of cells than cellCount, the DebugConsole gets "size mismatch got %d
// expected %d - sz=%d". Returns the cells the packets gave.
int64_t Layer_DecodeCells(const uint8_t* stream, uint64_t available, uint32_t* cells, int64_t cellCount);

// The bytes a cell stream of cellCount cells takes, reading at most
// `available` bytes; -1 when the stream runs past them first.
int64_t Layer_CellStreamLength(const uint8_t* stream, uint64_t available, int64_t cellCount);
