// The keyboard and mouse stages of the step and the performers they use.

#include "engine/Files/IO/IO_Events.h"

#include "engine/Files/Debug/DebugOverlay_Input.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/IO/Gesture.h"
#include "engine/Files/IO/IO_EventPoint.h"
#include "engine/Files/IO/IO_Frame.h"
#include "engine/Files/IO/IO_State.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Window/Window_Mouse.h"

namespace {

// Key codes below this produce no events of their own.
constexpr int32_t kFirstEventKey = 8;
// Both lie below kFirstEventKey, so they cannot be mistaken for the code of a key the loop
// reports.
constexpr int32_t KeySubkind_None = 0;
constexpr int32_t KeySubkind_Any = 1;
// Only the left, right and middle buttons raise events.
constexpr int32_t kEventButtons = 3;

// The lists of ids, one per visit that is running; a visit started inside a
// handler takes the next one. They keep their storage, so a frame allocates
// nothing once the lists have grown.
std::vector<std::vector<int32_t>> IdLists;
size_t IdListsInUse = 0;

// Every call takes a pass number of its own. The null point means no position test, so the event
// is not tied to where the cursor is.
void Perform(int32_t kind, int32_t subkind)
{
    const uint64_t n = Instance_UpdateCounter++;
    IO_PerformOnListed(kind, subkind, n, nullptr);
}

// The mouse-over test of enter and leave: each instance of both lists is
// tested once, then the changes are performed.
void MouseEnterLeave(const IO_EventPoint& cursor)
{
    // An instance in both lists is stamped with n by the first, and the second then skips it.
    // Tested twice, it would compare the new result with itself and lose the change.
    const uint64_t n = Instance_UpdateCounter++;
    for (int32_t subkind : {MouseEvent_Enter, MouseEvent_Leave}) {
        const IO_ListedIds listed(EventKind_Mouse, subkind);
        for (int32_t id : listed.Ids()) {
            CInstance* instance = FindInstanceById(id);
            if (instance == nullptr || !instance->IsLive() || instance->m_CreationCounter >= n) continue;
            // Marks the instance as tested for this pass.
            instance->m_CreationCounter = n;
            // Bits 0 and 1 hold the current result (1 over, 2 not over), bits 2 and 3 the result
            // just changed to. Coming from outside, 2 ^ 1 is 3, shifted 12, with the result 13.
            // Staying over gives 1 ^ 1 = 0, so just 1.
            const uint16_t result = IO_InstanceAtPoint(instance, cursor) ? 1 : 2;
            instance->m_nMouseOver = static_cast<uint16_t>((((instance->m_nMouseOver & 3u) ^ result) << 2) | result);
        }
    }
    // Handlers run only after all the tests, so one that moves instances cannot alter the results
    // of this pass. The new number is above the n stamped on the tested instances.
    const uint64_t m = Instance_UpdateCounter++;
    IO_VisitListed(EventKind_Mouse, MouseEvent_Enter, m, [](CInstance* instance) {
        // Needs both "over now" (bit 0) and "changed to over" (bit 2): 13 passes, the 1 of an
        // instance that stayed under the cursor does not.
        if ((instance->m_nMouseOver & 0x5u) == 0x5u) {
            Instance_PerformEvent(instance, instance, EventKind_Mouse, MouseEvent_Enter);
        }
    });
    const uint64_t m2 = Instance_UpdateCounter++;
    IO_VisitListed(EventKind_Mouse, MouseEvent_Leave, m2, [](CInstance* instance) {
        // The mirror of enter, with bits 1 and 3: leaving turns 1 into 14, and 14 & 10 is 10.
        if ((instance->m_nMouseOver & 0xAu) == 0xAu) {
            Instance_PerformEvent(instance, instance, EventKind_Mouse, MouseEvent_Leave);
        }
    });
}


} // namespace

// Copies the ids of the instances of each object listed for the event, so the walk follows neither
// the object list nor the instance nodes while handlers run.
IO_ListedIds::IO_ListedIds(int32_t kind, int32_t subkind)
{
    if (IdListsInUse == IdLists.size()) IdLists.emplace_back();
    ids_ = &IdLists[IdListsInUse++];
    ids_->clear();
    int32_t count = 0;
    const int32_t* objects = ObjectLists_Get(kind, subkind, &count);
    for (int32_t i = 0; i < count; ++i) {
        const CObject* object = Object_Find(objects[i]);
        if (object == nullptr) continue;
        for (const ObjectInstanceNode* node = object->m_Instances.head; node != nullptr; node = node->next) {
            if (node->instance != nullptr) ids_->push_back(node->instance->m_ID);
        }
    }
}

// Gives back the place taken last, so these objects must end in the reverse order of their making,
// as scoped locals do.
IO_ListedIds::~IO_ListedIds() { --IdListsInUse; }

void IO_PerformOnListed(int32_t kind, int32_t subkind, uint64_t n, const IO_EventPoint* point)
{
    IO_VisitListed(kind, subkind, n, [&](CInstance* instance) {
        // The test is made as each instance is visited, so it sees moves made by handlers that ran
        // earlier in the same visit.
        if (point != nullptr && !IO_InstanceAtPoint(instance, *point)) return;
        Instance_PerformEvent(instance, instance, kind, subkind);
    });
}

void IO_PerformKeyboardEvent(int32_t subkind) { Perform(EventKind_Keyboard, subkind); }
void IO_PerformKeyPressEvent(int32_t subkind) { Perform(EventKind_KeyPress, subkind); }
void IO_PerformKeyReleaseEvent(int32_t subkind) { Perform(EventKind_KeyRelease, subkind); }
void IO_PerformMouseEvent(int32_t subkind) { Perform(EventKind_Mouse, subkind); }
// Joystick subkinds share the mouse kind, so their listeners are looked up there.
void IO_PerformJoystickEvent(int32_t subkind) { Perform(EventKind_Mouse, subkind); }

void IO_PerformMouseEventAtCursor(int32_t subkind, const IO_EventPoint& cursor)
{
    const uint64_t n = Instance_UpdateCounter++;
    IO_PerformOnListed(EventKind_Mouse, subkind, n, &cursor);
}

void IO_DispatchKeyboardEvents()
{
    // Nothing is raised then, not even the events for no key.
    if (DebugOverlay_WantsKeyboard()) return;
    const IO_StepCopy& step = IO_State().step;
    bool anyDown = step.forcedAnyDown != 0 || step.forcedAnyPressed != 0;
    bool anyPressed = step.forcedAnyPressed != 0;
    bool anyReleased = step.forcedAnyReleased != 0;
    for (int32_t k = kFirstEventKey; k < IO_KeyCount; ++k) {
        // A handler may clear keys: each is read as the loop reaches it.
        if (IO_KeyDown(k) || IO_KeyPressed(k)) {
            IO_PerformKeyboardEvent(k);
            anyDown = true;
            // Read again after the keyboard event: a handler that clears the key there also
            // suppresses its key press event, while anyDown stays set.
            if (IO_KeyPressed(k)) {
                IO_PerformKeyPressEvent(k);
                anyPressed = true;
            }
        }
        if (IO_KeyReleased(k)) {
            IO_PerformKeyReleaseEvent(k);
            anyReleased = true;
        }
    }
    // Each of the three kinds ends with exactly one closing event, any or none, after the events
    // of the single keys.
    IO_PerformKeyboardEvent(anyDown ? KeySubkind_Any : KeySubkind_None);
    IO_PerformKeyPressEvent(anyPressed ? KeySubkind_Any : KeySubkind_None);
    IO_PerformKeyReleaseEvent(anyReleased ? KeySubkind_Any : KeySubkind_None);
}

void IO_DispatchMouseEvents()
{
    // This also skips the gestures and the enter and leave test, so m_nMouseOver keeps its last
    // result and a change is noticed in the next step that gets through.
    if (DebugOverlay_WantsMouse()) return;
    const ProfilerSection section(ProfileStage::HandleMouse);
    Gesture_Update();
    const int32_t windowX = Window_GetMouseX();
    const int32_t windowY = Window_GetMouseY();
    // Taken once, so all the events below use the same point even if a handler changes the views.
    const IO_EventPoint cursor =
        IO_MakeEventPoint(windowX, windowY, Window_GetDeviceMouseRoomX(0), Window_GetDeviceMouseRoomY(0));
    for (int32_t b = 1; b <= kEventButtons; ++b) {
        if (!IO_ButtonPressed(b, 0)) continue;
        // The subkinds must follow each other in button order: b = 2 gives MouseEvent_LeftPressed
        // + 1. Instances under the cursor come first, then the global event goes out without a
        // position test.
        IO_PerformMouseEventAtCursor(MouseEvent_LeftPressed + b - 1, cursor);
        IO_PerformMouseEvent(MouseEvent_GlobalLeftPressed + b - 1);
    }
    bool anyHeld = false;
    for (int32_t b = 1; b <= kEventButtons; ++b) {
        // A press counts as held, so a button already up again still gets one down event and keeps
        // the no-button event from being raised.
        if (!IO_ButtonDown(b, 0) && !IO_ButtonPressed(b, 0)) continue;
        anyHeld = true;
        IO_PerformMouseEventAtCursor(MouseEvent_LeftDown + b - 1, cursor);
        IO_PerformMouseEvent(MouseEvent_GlobalLeftDown + b - 1);
    }
    if (!anyHeld) IO_PerformMouseEventAtCursor(MouseEvent_NoButton, cursor);
    for (int32_t b = 1; b <= kEventButtons; ++b) {
        if (!IO_ButtonReleased(b, 0)) continue;
        IO_PerformMouseEventAtCursor(MouseEvent_LeftReleased + b - 1, cursor);
        IO_PerformMouseEvent(MouseEvent_GlobalLeftReleased + b - 1);
    }
    // Comes after the button events, so instances are tested where those handlers left them.
    MouseEnterLeave(cursor);
    if (IO_WheelUp(0)) IO_PerformMouseEvent(MouseEvent_WheelUp);
    if (IO_WheelDown(0)) IO_PerformMouseEvent(MouseEvent_WheelDown);
}
