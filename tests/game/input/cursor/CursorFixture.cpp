#include "tests/game/input/cursor/CursorFixture.h"

#include "game/kit/Kit.h"

namespace cursor_test {

Measures Faked;

namespace {

void F_WindowW(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Faked.windowW); }
void F_WindowH(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Faked.windowH); }
void F_SurfaceW(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Faked.surfaceW); }
void F_SurfaceH(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Faked.surfaceH); }
void F_GuiW(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Faked.guiW); }
void F_GuiH(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Faked.guiH); }
void F_ViewX(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Faked.viewX); }
void F_ViewY(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Faked.viewY); }
void F_ViewW(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Faked.viewW); }
void F_ViewH(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Faked.viewH); }
void F_ViewAngle(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(Faked.viewAngle); }
void F_Position(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // Counted before answering, so a test can tell a cached rectangle from a fresh read. The
    // answer is ordered left, top, right, bottom: by default 160, 0, 1120, 720.
    ++Faked.positionReads;
    const kit::Value array = kit::Array(Faked.drawL, Faked.drawT, Faked.drawR, Faked.drawB);
    result.InitFrom(array.v);
}

const kit::GlobalVar view_enabled{"view_enabled"};
const kit::GlobalVar view_visible{"view_visible"};
const kit::GlobalVar room_width{"room_width"};
const kit::GlobalVar room_height{"room_height"};

} // namespace

void CursorFixture::StartLibrary()
{
    // Faked outlives a test, so a view angle of 90 left by one would otherwise turn the next one's
    // view.
    Faked = Measures{};
    // A failed ASSERT_TRUE leaves this function only; the calling SetUp carries on.
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(RunFrames(1));
}

void CursorFixture::FakeMeasures()
{
    Fake("window_get_width", F_WindowW);
    Fake("window_get_height", F_WindowH);
    Fake("surface_get_width", F_SurfaceW);
    Fake("surface_get_height", F_SurfaceH);
    Fake("display_get_gui_width", F_GuiW);
    Fake("display_get_gui_height", F_GuiH);
    Fake("camera_get_view_x", F_ViewX);
    Fake("camera_get_view_y", F_ViewY);
    Fake("camera_get_view_width", F_ViewW);
    Fake("camera_get_view_height", F_ViewH);
    Fake("camera_get_view_angle", F_ViewAngle);
    Fake("application_get_position", F_Position);
}

void CursorFixture::SetViews(bool on)
{
    InScope([&] {
        view_enabled = on;
        view_visible[0] = on;
    });
}

void CursorFixture::SetRoomSize(double w, double h)
{
    InScope([&] {
        room_width = w;
        room_height = h;
    });
}

kit::Value CursorFixture::Cursor()
{
    // Looked up anew on each call, and fields set on the result reach the live record.
    return Element(Field(Call("__InputCursorSystem"), "__playerArray"), 0);
}

} // namespace cursor_test
