#pragma once
// Writer of the path chunk "PATH", in exactly the layout its reader expects
// (engine/Files/Path/Path_Main.h).

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct PathChunkPoint {
    float x = 0, y = 0, speed = 100;
};

struct PathChunkPath {
    std::string name;
    int32_t kind = 0; // 0 straight, 1 smooth
    bool closed = false;
    uint32_t precision = 4;
    std::vector<PathChunkPoint> points;
};

void PathChunk_Write(ChunkWriter& out, const std::vector<PathChunkPath>& paths, StringTable& strings);
