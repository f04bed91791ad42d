#pragma once
// The fixed head of an instance record (up to and with the path flag), laid
// out as the state stores it, so a record's head is written and read with
// one copy. Every field is 4 bytes, so the struct has no padding.

#include <cstdint>

#include "engine/Files/Object/Instance.h"

struct RollbackRecordHead {
    uint32_t flags;
    int32_t objectIndex;
    int32_t sprite;
    // sequence position, last position and direction; image index, speed,
    // x scale, y scale, angle, alpha
    float image[9];
    uint32_t blend;
    int32_t mask;
    float depth;
    // x, y, xstart, ystart, xprevious, yprevious, direction, speed,
    // friction, gravity direction, gravity, hspeed, vspeed, box left,
    // right, top, bottom
    float motion[17];
    int32_t persistent;
    int32_t alarms[INSTANCE_ALARM_COUNT];
    int32_t hasPath;
};
static_assert(sizeof(RollbackRecordHead) == 184, "the record head is 184 bytes without padding");
