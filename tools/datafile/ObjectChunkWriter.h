#pragma once
// Writers of the object and timeline chunks, in exactly the layouts their
// readers expect: "OBJT" (engine/Files/Object/Object_Load.h) and "TMLN"
// (engine/Files/Object/TimeLine.cpp). An event's code is written as an
// action list of one action whose record carries the code index.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct ObjectChunkEvent {
    int32_t kind = 0;
    int32_t subkind = 0;
    int32_t code = -1; // code index; -1: an event without code
};

struct ObjectChunkObject {
    bool present = true; // false: an empty slot
    std::string name;
    int32_t sprite = -1;
    int32_t mask = -1;
    int32_t parent = -1;
    int32_t depth = 0;
    bool solid = false;
    bool visible = true;
    bool persistent = false;
    bool managed = false;
    bool usesPhysics = false;
    int32_t shape = 1;
    float density = 0.5f;
    float restitution = 0.1f;
    int32_t group = 0;
    float linearDamping = 0.1f;
    float angularDamping = 0.1f;
    float friction = 0.2f;
    bool sensor = false;
    bool awake = true;
    bool kinematic = false;
    std::vector<float> points; // x, y pairs
    std::vector<ObjectChunkEvent> events;
};

struct TimelineChunkMoment {
    int32_t time = 0;
    int32_t code = -1; // -1: an event without code
};

struct TimelineChunkTimeline {
    bool present = true;
    std::string name;
    std::vector<TimelineChunkMoment> moments; // ascending times
};

void ObjectChunk_Write(ChunkWriter& out, const std::vector<ObjectChunkObject>& objects, StringTable& strings);
void TimelineChunk_Write(ChunkWriter& out, const std::vector<TimelineChunkTimeline>& timelines, StringTable& strings);

// Appends an action list of one action running the code index (nothing for
// -1) and returns its position in the payload (0 for -1).
uint32_t ActionList_Write(ChunkWriter& out, int32_t codeIndex);
