#pragma once
// Gestures: touch contacts and the left mouse button turned into taps,
// double taps, drags, flicks, pinches and rotations, raised as gesture
// events (event type 13) with a ds_map of positions. Recognition runs at the
// start of the mouse stage, and only when some object handles a gesture
// event. Distances are in inches (the screen's dots per inch), times in
// microseconds.
//
// Main thread only.

#include <cstdint>

// The settings the gesture built-ins read and write.
struct GestureSettings {
    int64_t dragTime = 160000;      // microseconds
    float dragDistance = 0.1f;      // inches
    float flickSpeed = 2.0f;        // inches per second
    int64_t doubleTapTime = 100000; // microseconds
    float doubleTapDistance = 0.1f; // inches
    float pinchDistance = 0.1f;     // inches
    float pinchAngleTowards = 45.0f; // degrees
    float pinchAngleAway = 45.0f;
    float pinchOpposingAngle = 45.0f; // fixed
    int64_t rotateTime = 160000;    // microseconds
    float rotateAngle = 5.0f;       // degrees
    bool tapCount = true;
};

GestureSettings& Gesture_Settings();

// Recognition for one frame (the mouse stage calls it first). Nothing at
// all happens when no object handles a gesture event; that is counted the
// first time.
void Gesture_Update();
// Shutdown, declared with the frame's other input hooks (IO_Frame.h),
// also forgets the count.

// Tests: the clock gestures read (microseconds); null puts the engine's
// clock back.
void Gesture_SetClock(int64_t (*clock)());
// Registers the 22 gesture built-ins (end of the "Interaction.." group).
void Gesture_RegisterFunctions();
