#pragma once
// The cursor, coordinate and virtual-button tests: the Input library, and
// the engine's window, surface, GUI and camera measures replaced by values a
// test chooses (restored when it ends).

#include "tests/game/input/InputFixture.h"

namespace cursor_test {

// What the faked measures answer.
struct Measures {
    double windowW = 1280, windowH = 720;
    double surfaceW = 960, surfaceH = 720;
    double drawL = 160, drawT = 0, drawR = 1120, drawB = 720; // application_get_position
    double guiW = 640, guiH = 360;
    double viewX = 100, viewY = 50, viewW = 320, viewH = 180, viewAngle = 0;
    int positionReads = 0; // calls of application_get_position
};
extern Measures Faked;

class CursorFixture : public input_test::InputFixture {
protected:
    // Starts the game (the library makes its own update object) and runs
    // its first frame.
    void StartLibrary();
    // Replaces the window, surface, GUI and camera measures by Faked's.
    void FakeMeasures();
    // Views on or off in the room; view 0 shown when on.
    void SetViews(bool on);
    // The room's size.
    void SetRoomSize(double w, double h);

    // A member of a struct as game code names it (the library's result
    // records have members x and y, names of built-in variables, which the
    // plain lookup of the base fixture does not find on a struct).
    kit::Value Field(const kit::Value& holder, const char* name)
    {
        return Builtin("variable_struct_get", {holder, Str(name)});
    }

    // Player 0's cursor record.
    kit::Value Cursor();
};

} // namespace cursor_test
