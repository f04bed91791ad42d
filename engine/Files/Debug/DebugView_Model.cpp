// The views' lists: the builders that add views, sections and controls, and
// the operations that find, delete and select them by address.

#include "engine/Files/Debug/DebugView_Model.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Files/Code/Collector/GCArrayThing.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugView_Refs.h"
#include "engine/Files/Function/Array_Edit.h"

namespace {

// What every builder shows: the overlay with its DebugView window.
constexpr uint32_t DebugViewShownBits = DebugOverlay_ShownBit | DebugOverlay_DebugViewBit;

// Used by MakeSection and AddControl when nothing is current; the name serves as the default
// section's label too. The size is the same 500 x 400 that DBGView's own members start with.
constexpr const char* DefaultViewName = "Default";
constexpr int32_t DefaultViewWidth = 500;
constexpr int32_t DefaultViewHeight = 400;

// Owns the views through their links; a view owns its sections and a section its controls, so
// deleting one object takes everything below it along. The references that controls point at
// belong to the reference table and are left alone. current is null or one of the linked views.
DebugViewList ViewList;
// Shared by views, sections and controls, since the base constructor draws from it. A check box
// added to an empty list is built first and gets 0, its default view then gets 1 and its default
// section 2. DebugView_DeleteAll does not set it back.
int32_t NextControlId = 0;

// Appends item to a list linked through next and prev.
template <typename T, typename Item>
void ListAppend(T*& first, T*& last, Item* item)
{
    // The old tail has to be read into prev before last moves on to item.
    item->prev = last;
    item->next = nullptr;
    if (last != nullptr) last->next = item;
    else first = item;
    last = item;
}

// item has to be in the list that first and last describe: a missing neighbour is taken to mean
// the end of that list, and first or last is rewritten accordingly. The casts down hold because
// the view list holds only views and a view's list only sections.
template <typename T>
void ListUnlink(T*& first, T*& last, DBGControl* item)
{
    if (item->prev != nullptr) item->prev->next = item->next;
    else first = static_cast<T*>(item->next);
    if (item->next != nullptr) item->next->prev = item->prev;
    else last = static_cast<T*>(item->prev);
    // Clears the links, so a caller that needs a neighbour has to read it before unlinking.
    item->next = nullptr;
    item->prev = nullptr;
}

// The links are declared in DBGControl; the cast relies on views being linked only with views, and
// in NextSection on sections only with sections.
DBGView* NextView(DBGView* v) { return static_cast<DBGView*>(v->next); }
DBGSection* NextSection(DBGSection* s) { return static_cast<DBGSection*>(s->next); }

// Returns the list's own typed pointer, so callers go on with a linked object and not with the
// address they were handed.
DBGView* FindViewByAddress(const void* view)
{
    for (DBGView* v = ViewList.first; v != nullptr; v = NextView(v)) {
        if (v == view) return v;
    }
    return nullptr;
}

// Looks through every view, not just the current one, so a section can be deleted or selected
// while another view is current.
DBGSection* FindSectionByAddress(const void* section)
{
    for (DBGView* v = ViewList.first; v != nullptr; v = NextView(v)) {
        for (DBGSection* s = v->first; s != nullptr; s = NextSection(s)) {
            if (s == section) return s;
        }
    }
    return nullptr;
}

// Returns the section as well as the control because a control has no pointer back to its section,
// and unlinking needs that section's first and last. found is written only on a match.
DBGSection* FindSectionOfControl(const void* control, DBGControl** found)
{
    for (DBGView* v = ViewList.first; v != nullptr; v = NextView(v)) {
        for (DBGSection* s = v->first; s != nullptr; s = NextSection(s)) {
            for (DBGControl* c = s->first; c != nullptr; c = c->next) {
                if (c == control) {
                    *found = c;
                    return s;
                }
            }
        }
    }
    return nullptr;
}

// Sets both directions: view->current decides where the next control goes, and section->view is
// how the delete and set operations get from a section to its view.
void AddSectionToView(DBGView* view, DBGSection* section)
{
    ListAppend(view->first, view->last, section);
    view->current = section;
    section->view = view;
}

// Leaves the overlay's window bits alone; the public builders set them once their object is in
// place. The new view has no section yet, so its current is null until one is added.
DBGView* MakeView(const char* name, bool visible, int32_t x, int32_t y, int32_t width, int32_t height)
{
    auto* view = new DBGView();
    view->name = name != nullptr ? name : "";
    view->visible = visible;
    view->x = x;
    view->y = y;
    view->width = width;
    view->height = height;
    ListAppend(ViewList.first, ViewList.last, view);
    ViewList.current = view;
    return view;
}

DBGSection* MakeSection(const char* label, bool open)
{
    // The view has to exist first, because the section is hooked into ViewList.current below.
    if (ViewList.current == nullptr) MakeView(DefaultViewName, true, -1, -1, DefaultViewWidth, DefaultViewHeight);
    auto* section = new DBGSection();
    section->label = label != nullptr ? label : "";
    section->openByDefault = open ? 1 : 0;
    AddSectionToView(ViewList.current, section);
    return section;
}

// The overlay's AddControl: into the current section of the current view.
template <typename T>
T* AddControl(T* control)
{
    if (ViewList.current == nullptr) MakeView(DefaultViewName, true, -1, -1, DefaultViewWidth, DefaultViewHeight);
    // A current view can be without sections, either new or with its last one deleted. MakeSection
    // makes its section current, so the pointer read next is not null.
    if (ViewList.current->current == nullptr) MakeSection(DefaultViewName, true);
    DBGSection* section = ViewList.current->current;
    ListAppend(section->first, section->last, static_cast<DBGControl*>(control));
    DebugOverlay_WindowMask |= DebugViewShownBits;
    return control;
}

// Only a null label falls back to the reference's name; an empty one stays empty.
std::string LabelOr(const char* label, const DebugVariableRef* ref)
{
    if (label != nullptr) return label;
    return ref != nullptr ? ref->name : std::string();
}

// A value control bound to ref index, or null when the index names no
// reference.
template <typename T>
T* NewValueControl(const char* label, int32_t ref)
{
    // Looked up before anything is built, so a bad index allocates nothing and uses up no id.
    DebugVariableRef* r = DebugVariableRef_Get(ref);
    if (r == nullptr) return nullptr;
    auto* control = new T();
    control->ref = r;
    control->label = LabelOr(label, r);
    return control;
}

// A value control that may also show a fixed text (index -1).
template <typename T>
T* NewTextControl(const char* label, int32_t ref)
{
    // Here ref stays null, which marks the control as fixed text. Other negative indexes go on to
    // the lookup, which yields null for them.
    if (ref == -1) {
        auto* control = new T();
        control->label = label != nullptr ? label : "";
        return control;
    }
    return NewValueControl<T>(label, ref);
}

void DestroyControls(DBGSection* section)
{
    for (DBGControl* c = section->first; c != nullptr;) {
        // Read before the delete, as the link goes away with the control.
        DBGControl* next = c->next;
        delete c;
        c = next;
    }
    section->first = section->last = nullptr;
}

} // namespace

DBGControl::DBGControl() : id(NextControlId++) {}

// Frees the sections but does not take the view out of ViewList; DebugView_DeleteView unlinks it
// before deleting, and DebugView_DeleteAll resets the whole list afterwards.
DBGView::~DBGView()
{
    for (DBGSection* s = first; s != nullptr;) {
        DBGSection* next = NextSection(s);
        delete s;
        s = next;
    }
}

DBGSection::~DBGSection() { DestroyControls(this); }

DBGDropDown::~DBGDropDown()
{
    // Takes back the root entry made by DebugView_AddDropDownFromValues. This has to come before
    // Free, since the holder is reached through the array. A drop-down made from text has no array
    // here and skips it.
    if (values.Kind() == KIND_ARRAY && values.pArray != nullptr) ObjectContainer_Remove(values.pArray->holder);
    values.Free();
}

const DebugViewList& DebugView_List() { return ViewList; }

std::string DebugView_PointerText(const void* pointer)
{
    char text[24];
    // Sixteen digits and the terminator take 17 of the 24 bytes. The address 0x1A2B gives
    // 0000000000001A2B.
    std::snprintf(text, sizeof text, "%016" PRIX64, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)));
    return text;
}

// ---- builders ----------------------------------------------------------------------------------

DBGView* DebugView_AddView(const char* name, bool visible, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // MakeView also makes the view current, so sections and controls added next go into it until
    // another view is selected.
    DBGView* view = MakeView(name, visible, x, y, width, height);
    DebugOverlay_WindowMask |= DebugViewShownBits;
    return view;
}

DBGSection* DebugView_AddSection(const char* label, bool openByDefault)
{
    DBGSection* section = MakeSection(label, openByDefault);
    DebugOverlay_WindowMask |= DebugViewShownBits;
    return section;
}

DBGButton* DebugView_AddButton(const char* label, int32_t functionRef, int32_t width, int32_t height)
{
    // Does the lookup itself because DBGButton is not a DBGValueControl: its reference is a
    // function to call, not a value to show or save.
    DebugVariableRef* r = DebugVariableRef_Get(functionRef);
    if (r == nullptr) return nullptr;
    auto* button = new DBGButton();
    button->function = r;
    button->label = LabelOr(label, r);
    button->width = width;
    button->height = height;
    return AddControl(button);
}

// The null test has to come before AddControl, which would make default objects, show the overlay
// and use the pointer. A bad index thus leaves the lists and the overlay as they were. The colour
// and watch builders work the same way.
DBGCheckBox* DebugView_AddCheckBox(const char* label, int32_t ref)
{
    DBGCheckBox* c = NewValueControl<DBGCheckBox>(label, ref);
    return c != nullptr ? AddControl(c) : nullptr;
}

DBGColour* DebugView_AddColour(const char* label, int32_t ref)
{
    DBGColour* c = NewValueControl<DBGColour>(label, ref);
    return c != nullptr ? AddControl(c) : nullptr;
}

DBGWatch* DebugView_AddWatch(const char* label, int32_t ref)
{
    DBGWatch* c = NewValueControl<DBGWatch>(label, ref);
    return c != nullptr ? AddControl(c) : nullptr;
}

// Splits at commas, then each piece at its first colon. "A:5,B,C:2,D" gives the labels A, B, C, D
// and the numbers 5, 6, 2, 3.
DBGDropDown* DebugView_AddDropDownFromText(const char* label, int32_t ref, const char* spec)
{
    DBGDropDown* c = NewValueControl<DBGDropDown>(label, ref);
    if (c == nullptr) return nullptr;
    c->spec = spec != nullptr ? spec : "";
    // Starts at -1 so that a first entry without a number gets 0. It is 64 bits wide, so counting
    // on from an entry at the 32-bit limit does not overflow.
    int64_t value = -1;
    size_t start = 0;
    for (;;) {
        const size_t comma = c->spec.find(',', start);
        // Empty pieces are kept: an empty spec makes one entry with an empty label and the number
        // 0, and a trailing comma adds one more empty entry.
        const std::string entry = c->spec.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t colon = entry.find(':');
        if (colon == std::string::npos) {
            c->labels.push_back(entry);
            ++value;
        } else {
            c->labels.push_back(entry.substr(0, colon));
            // Read like atoi, but a number past 32 bits stops at the limit.
            const long long read = std::strtoll(entry.c_str() + colon + 1, nullptr, 10);
            value = std::clamp<long long>(read, INT32_MIN, INT32_MAX);
        }
        // Pushed for both forms of entry, which keeps numbers and labels the same length and in
        // step.
        c->numbers.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    c->entryCount = static_cast<int32_t>(c->labels.size());
    return AddControl(c);
}

// Leaves spec and numbers empty; the entries' values are in the array instead. labels and values
// must each have at least count items.
DBGDropDown* DebugView_AddDropDownFromValues(const char* label, int32_t ref, int32_t count, const std::string* labels,
                                             const RValue* values)
{
    DBGDropDown* c = NewValueControl<DBGDropDown>(label, ref);
    if (c == nullptr) return nullptr;
    // Must come before the label range below, whose end would otherwise lie ahead of its start.
    if (count < 0) count = 0;
    c->entryCount = count;
    c->labels.assign(labels, labels + count);
    c->values.kind = KIND_UNDEFINED;
    // The array belongs to c->values, and the pointer is only borrowed to fill it and to reach its
    // holder.
    RValueArray* array = ArrayValue_New(&c->values, count);
    for (int32_t i = 0; i < count; ++i) array->elements[i].CopyConstruct(values[i]);
    // Struct entries must outlive every script value that held them.
    ObjectContainer_Add(array->holder);
    return AddControl(c);
}

DBGSlider* DebugView_AddSlider(const char* label, int32_t ref, double minimum, double maximum, double step)
{
    DBGSlider* c = NewValueControl<DBGSlider>(label, ref);
    if (c == nullptr) return nullptr;
    c->minimum = minimum;
    c->maximum = maximum;
    c->step = step;
    return AddControl(c);
}

// The bounds and the step go into the double members inherited from DBGSlider; a double holds each
// 32-bit integer exactly.
DBGSliderInt* DebugView_AddSliderInt(const char* label, int32_t ref, int32_t minimum, int32_t maximum, int32_t step)
{
    DBGSliderInt* c = NewValueControl<DBGSliderInt>(label, ref);
    if (c == nullptr) return nullptr;
    c->minimum = minimum;
    c->maximum = maximum;
    c->step = step;
    return AddControl(c);
}

DBGSprite* DebugView_AddSprite(const char* label, int32_t spriteRef, int32_t frameRef, int32_t width, int32_t height)
{
    // Checked before the sprite is built, so a bad frame index leaves no half-made control to
    // free.
    DebugVariableRef* frame = DebugVariableRef_Get(frameRef);
    if (frame == nullptr) return nullptr;
    DBGSprite* c = NewValueControl<DBGSprite>(label, spriteRef);
    if (c == nullptr) return nullptr;
    c->frameRef = frame;
    c->width = width;
    c->height = height;
    return AddControl(c);
}

DBGSpriteButton* DebugView_AddSpriteButton(int32_t functionRef, int32_t spriteRef, int32_t frameRef, int32_t width,
                                           int32_t height, int32_t x, int32_t y, int32_t subWidth, int32_t subHeight,
                                           uint32_t background, uint32_t tint)
{
    DebugVariableRef* function = DebugVariableRef_Get(functionRef);
    DebugVariableRef* frame = DebugVariableRef_Get(frameRef);
    if (function == nullptr || frame == nullptr) return nullptr;
    // The empty label keeps LabelOr from copying the sprite reference's name; the real label
    // contains the control's address and can only be formed once the control exists.
    DBGSpriteButton* c = NewValueControl<DBGSpriteButton>("", spriteRef);
    if (c == nullptr) return nullptr;
    // Formatted in one go: g++ 12 at -O3 takes `"#" + text` (and an append of
    // the text) for an overlapping copy and warns (-Wrestrict).
    char label[24];
    std::snprintf(label, sizeof label, "#%016" PRIX64, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(c)));
    c->label = label;
    c->function = function;
    c->frameRef = frame;
    c->width = width;
    c->height = height;
    c->x = x;
    c->y = y;
    c->subWidth = subWidth;
    c->subHeight = subHeight;
    c->background = background;
    c->tint = tint;
    return AddControl(c);
}

DBGText* DebugView_AddText(const char* label, int32_t ref)
{
    DBGText* c = NewTextControl<DBGText>(label, ref);
    return c != nullptr ? AddControl(c) : nullptr;
}

DBGTextInput* DebugView_AddTextInput(const char* label, int32_t ref, const char* type)
{
    DBGTextInput* c = NewValueControl<DBGTextInput>(label, ref);
    if (c == nullptr) return nullptr;
    // Only the first letter counts, and it is case-sensitive: "int" gives an integer field, while
    // "Int", an empty text and null give a text field.
    const char first = type != nullptr ? type[0] : '\0';
    if (first == 'd' || first == 'i') c->type = DebugTextInput_Integer;
    else if (first == 'f' || first == 'g' || first == 'r') c->type = DebugTextInput_Real;
    else c->type = DebugTextInput_Text;
    return AddControl(c);
}

DBGTextSeparator* DebugView_AddTextSeparator(const char* label, int32_t ref, int32_t alignment)
{
    DBGTextSeparator* c = NewTextControl<DBGTextSeparator>(label, ref);
    if (c == nullptr) return nullptr;
    // A fraction of the free width: 0 is left, 0.5 centred and 1 right. Kinds other than 1 and 2
    // fall to the left.
    c->alignment = alignment == 1 ? 0.5f : alignment == 2 ? 1.0f : 0.0f;
    return AddControl(c);
}

// Takes no reference and so cannot fail on an index, but like other controls it makes the default
// view and section when they are missing.
DBGSameLine* DebugView_AddSameLine() { return AddControl(new DBGSameLine()); }

// ---- management ----------------------------------------------------------------------------------

bool DebugView_ViewExists(const void* view) { return view != nullptr && FindViewByAddress(view) != nullptr; }
bool DebugView_SectionExists(const void* section) { return section != nullptr && FindSectionByAddress(section) != nullptr; }

bool DebugView_ControlExists(const void* control)
{
    // Needed only as the search's out parameter; the returned section already tells whether the
    // control was found.
    DBGControl* found = nullptr;
    return control != nullptr && FindSectionOfControl(control, &found) != nullptr;
}

bool DebugView_DeleteView(const void* view)
{
    DBGView* v = view != nullptr ? FindViewByAddress(view) : nullptr;
    if (v == nullptr) return false;
    // Has to run before ListUnlink, which clears the links read here. With views A, B and C,
    // deleting a current B selects C, deleting C then selects A, and deleting A leaves null, so
    // the next section or control makes a default view.
    if (ViewList.current == v) ViewList.current = v->next != nullptr ? NextView(v) : static_cast<DBGView*>(v->prev);
    ListUnlink(ViewList.first, ViewList.last, v);
    delete v;
    return true;
}

bool DebugView_DeleteSection(const void* section)
{
    DBGSection* s = section != nullptr ? FindSectionByAddress(section) : nullptr;
    if (s == nullptr) return false;
    DBGView* view = s->view;
    // The same handover within the section's own view, which need not be the current one. Without
    // it current would point at a freed section.
    if (view->current == s) view->current = s->next != nullptr ? NextSection(s) : static_cast<DBGSection*>(s->prev);
    ListUnlink(view->first, view->last, s);
    delete s;
    return true;
}

bool DebugView_DeleteControl(const void* control)
{
    DBGControl* c = nullptr;
    DBGSection* s = control != nullptr ? FindSectionOfControl(control, &c) : nullptr;
    if (s == nullptr) return false;
    // Controls have no current one among them, so unlinking is all that is needed before the
    // delete.
    ListUnlink(s->first, s->last, c);
    delete c;
    return true;
}

// Only changes where later sections and controls go; it neither shows the overlay nor touches the
// view's visible flag. The view keeps its own current section.
bool DebugView_SetView(const void* view)
{
    DBGView* v = view != nullptr ? FindViewByAddress(view) : nullptr;
    if (v == nullptr) return false;
    ViewList.current = v;
    return true;
}

bool DebugView_SetSection(const void* section)
{
    DBGSection* s = section != nullptr ? FindSectionByAddress(section) : nullptr;
    if (s == nullptr) return false;
    // Both steps are needed, because AddControl goes through the current view to that view's
    // current section. Setting only the section would send new controls to whichever view was
    // current before.
    ViewList.current = s->view;
    s->view->current = s;
    return true;
}

void DebugView_DeleteAll()
{
    for (DBGView* v = ViewList.first; v != nullptr;) {
        DBGView* next = NextView(v);
        delete v;
        v = next;
    }
    // Clears first, last and current together, as all three would still point at freed views.
    ViewList = DebugViewList{};
}
