/*
 * Drives virtual buttons from the window side: touches are dispatched as host window messages, and
 * the script methods and player values are then read back. SetUp starts the library and turns
 * hotswapping off before a test sends a touch. Down and Up keep a set of the pointers in contact,
 * which TearDown uses to lift what a test left pressed.
 */
#include "tests/game/input/cursor/VirtualButtonFixture.h"

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Window/Window_Messages.h"

namespace cursor_test {

namespace {

RValue* Connected(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    result->flags = 0;
    result->kind = KIND_BOOL;
    result->val = 1;
    return result;
}

void Pointer(HostMessageType type, int64_t pointer, int32_t x, int32_t y)
{
    HostWindowMessage message;
    message.type = type;
    message.pointerId = pointer;
    message.x = x;
    message.y = y;
    Window_DispatchMessage(message);
}

} // namespace

void VirtualButtonFixture::SetUp()
{
    StartLibrary();
    // The pointers share device 0 with the mouse: the library must not take
    // a touch as the mouse and move the player to it.
    Call("InputSetHotswap", {kit::Value(false)});
}

void VirtualButtonFixture::TearDown()
{
    // Sends the message directly instead of calling Up, which would erase from the set while this
    // loop walks it.
    for (int64_t pointer : down_) Pointer(HostMessageType::PointerUp, pointer, 0, 0);
    down_.clear();
}

void VirtualButtonFixture::CollectTouchPlayer()
{
    Call("InputPlayerSetDevice", {kit::Value(-2)});
    kit::Value status;
    MakeMethod(&status.v, &Connected, nullptr);
    // Hides the player's own status update behind Connected, which answers true whatever the
    // device.
    SetField(Player(), "__UpdateStatus", status);
}

void VirtualButtonFixture::Down(int64_t pointer, int32_t x, int32_t y)
{
    Pointer(HostMessageType::PointerDown, pointer, x, y);
    down_.insert(pointer);
}

void VirtualButtonFixture::Move(int64_t pointer, int32_t x, int32_t y)
{
    Pointer(HostMessageType::PointerUpdate, pointer, x, y);
}

void VirtualButtonFixture::Up(int64_t pointer, int32_t x, int32_t y)
{
    Pointer(HostMessageType::PointerUp, pointer, x, y);
    down_.erase(pointer);
}

std::string VirtualButtonFixture::MethodError(const kit::Value& button, const char* name,
                                              const std::vector<kit::Value>& args)
{
    const kit::Value callee = Field(button, name);
    std::vector<RValue*> pointers;
    // The loop variable must stay a reference: the pointers lead into args, which outlives the
    // call, while a copy would be gone after its turn.
    for (const kit::Value& arg : args) pointers.push_back(const_cast<RValue*>(&arg.v));
    kit::Value result;
    try {
        CallMethod(Object_AsInstance(button.v.pObj), Object_AsInstance(GlobalObject), &result.v,
                   static_cast<int>(pointers.size()), &callee.v, pointers.data());
    } catch (const ZQQVLException& e) {
        return e.Message();
    }
    return "<not thrown>";
}

double VirtualButtonFixture::Raw(double verb)
{
    // The verb number is the array index, so kRight (3) reads element 3.
    return Number(Element(Field(Player(), "__valueRawArray"), static_cast<int>(verb)));
}

double VirtualButtonFixture::Clamped(double verb)
{
    return Number(Element(Field(Player(), "__valueClampArray"), static_cast<int>(verb)));
}

} // namespace cursor_test
