#pragma once
// The game-end code list, chunk "QVEN": the code units that run once when the
// game ends (Game_End, Run_Instance.h). Layout (little-endian):
//
//   0   u32      n, the number of code units
//   4   n x i32  code index of each unit, in the order they run
//
// Every index must name a code unit: the chunk follows CODE, so the bound is
// the number of code entries (or of compiled functions, in a compiled build
// without bytecode; a bytecode entry may lie past the compiled table). A
// file without the chunk has no game-end code. The builder writes exactly
// this layout (tools/datafile/GameEndChunkWriter.h).

#include <string>

#include "engine/Files/Run/Form.h"

bool QVEN_Load(const FormChunk& chunk, std::string* error);
