// Drawing the script-built views with the UI library, and copying section
// values to and from the clipboard as JSON. Every change made in a widget
// is written to its reference at once; presses of buttons are queued and run
// at the next step's HTTP stage, outside the overlay's drawing.

#include "engine/Files/Debug/DebugView_Model.h"

#include <imgui.h>
#include <json-c/json.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Debug/DebugView_Refs.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/IO/DeferredCall.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Files/Window/Window_Functions.h"

namespace {

// Rebuilds the widgets of the views on each frame: a view walks its linked sections, a section
// walks its linked controls, and a control reads its reference, shows the value and writes back
// only when the widget reports an edit. The script's variable therefore stays the source of what
// is shown, and a change made by the script appears at the next drawing. Copy and Paste walk the
// same controls, with the reference's name as the JSON key. Sprite controls first resolve their
// references to a texture page and then let Layout choose the size and the part to show.
constexpr size_t ViewTitleBytes = 200;
// Copy starts 122 from the right edge and is 60 wide, so it ends 2 before Paste, which starts at
// 60.
constexpr float CopyButtonFromRight = 122.0f;
constexpr float PasteButtonFromRight = 60.0f;
constexpr float SectionButtonWidth = 60.0f;
constexpr float SectionButtonHeight = 20.0f;
constexpr int DropDownPopupItems = 4;
constexpr const char* Unevaluated = "Unable to evaluate";
// The library refuses slider ranges beyond half the limits of their type.
constexpr double FloatSliderLimit = 1.7014117331926443e38; // FLT_MAX / 2
constexpr int32_t IntSliderLimit = INT32_MAX / 2;

// The address keeps the id steady from frame to frame, whatever the label says, and "##" keeps it
// from being displayed.
std::string WidgetId(const void* control) { return "##" + DebugView_PointerText(control); }

// ---- values as the widgets take them --------------------------------------------------------

bool NumberOf(const RValue& v, double* out)
{
    switch (v.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        *out = v.val;
        return true;
    case KIND_INT32:
        *out = v.v32;
        return true;
    case KIND_INT64:
        *out = static_cast<double>(v.v64);
        return true;
    // Any other kind is not a number, and out keeps what the caller put there.
    default:
        return false;
    }
}

double RealOf(const RValue& v, double fallback)
{
    double d = fallback;
    return NumberOf(v, &d) ? d : fallback;
}

// A real cut toward zero into 32 bits (the wrapped low bits of its 64-bit
// form, as the runtime converts); NaN and values past 64 bits give 0.
int32_t Int32Of(const RValue& v, int32_t fallback)
{
    if (v.Kind() == KIND_INT32) return v.v32;
    // Keeps the low 32 bits: 4294967301 gives 5.
    if (v.Kind() == KIND_INT64) return static_cast<int32_t>(static_cast<uint32_t>(v.v64));
    double d = 0;
    if (!NumberOf(v, &d)) return fallback;
    // Tested before the cast, because converting a real that does not fit 64 bits is undefined.
    // NaN fails both comparisons and lands here too.
    if (!(d > -9.2e18 && d < 9.2e18)) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(d)));
}

bool BoolOf(const RValue& v)
{
    double d = 0;
    // 0.5 itself is false, 0.6 is true, and a value that is not a number is false.
    return NumberOf(v, &d) && d > 0.5;
}

std::string TextOf(const RValue& v)
{
    if (v.Kind() == KIND_UNSET) return "unset";
    return RValue_TextOf(&v);
}

void WriteReal(const DebugVariableRef* ref, double d)
{
    RValue v{};
    v.InitReal(d);
    DebugVariableRef_Write(ref, &v);
}

// NaN is handled first, since the comparisons inside clamp would let it through.
double ClampToFloatSlider(double d) { return std::isnan(d) ? 0.0 : std::clamp(d, -FloatSliderLimit, FloatSliderLimit); }
// A count of steps cut toward zero; NaN and infinities give 0 or the limits.
int64_t TruncatedCount(double d)
{
    if (std::isnan(d)) return 0;
    // 4e9 is beyond 32 bits but converts to 64 without overflow. ClampToIntSlider then cuts it, so
    // an infinite count ends as 1073741823.
    return static_cast<int64_t>(std::clamp(d, -4e9, 4e9));
}
int32_t ClampToIntSlider(int64_t i) { return static_cast<int32_t>(std::clamp<int64_t>(i, -IntSliderLimit, IntSliderLimit)); }

// A widget format that shows the text as it is (no conversions in it).
std::string LiteralFormat(const char* text)
{
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        out += *p;
        // A doubled sign prints as one: "50%" becomes "50%%" and is shown as "50%".
        if (*p == '%') out += '%';
    }
    return out;
}

bool Callable(const DebugVariableRef* function, RValue* value)
{
    // The function read stays in value, so that the caller can queue the same one it tested.
    return DebugVariableRef_Read(function, value) && RValue_IsMethodOrFunction(value);
}

// ---- sprites --------------------------------------------------------------------------------

// What a sprite control shows of its frame.
struct SpriteFrame {
    // The pointers are borrowed and looked up again at each drawing; nothing here frees them.
    const CSprite* sprite = nullptr;
    int32_t frame = 0;
    const TexturePageEntry* entry = nullptr;
    NativeTexture* texture = nullptr;
    float textureWidth = 0, textureHeight = 0;
};

// The frame both references name; false when either cannot be read or the
// sprite has no drawable frame.
bool ReadSpriteFrame(const DebugVariableRef* spriteRef, const DebugVariableRef* frameRef, SpriteFrame* out)
{
    ScopedRValue spriteValue;
    ScopedRValue frameValue;
    if (!DebugVariableRef_Read(spriteRef, &spriteValue.v) || !DebugVariableRef_Read(frameRef, &frameValue.v)) {
        return false;
    }
    // A value that is not a number becomes index -1 rather than 0, which could name a real sprite.
    const CSprite* sprite = Sprite_Get(Int32Of(spriteValue.v, -1));
    if (sprite == nullptr || sprite->frameCount <= 0) return false;
    const int32_t frame = DebugView_WrapFrame(Int32Of(frameValue.v, 0), sprite->frameCount);
    // From here on a failure leaves out partly filled, so callers may use it only when the result
    // is true.
    out->sprite = sprite;
    out->frame = frame;
    out->entry = sprite->GetPageEntry(frame);
    if (out->entry == nullptr) return false;
    TextureSlot* slot = GR_Texture_Acquire(out->entry->textureId, true, false, true, false);
    // Uv divides by the width and height, so sizes of zero or less are refused here.
    if (slot == nullptr || slot->native == nullptr || slot->width <= 0 || slot->height <= 0) return false;
    out->texture = slot->native;
    out->textureWidth = static_cast<float>(slot->width);
    out->textureHeight = static_cast<float>(slot->height);
    return true;
}

// ---- JSON copies --------------------------------------------------------------------------------

void SaveRef(json_object* object, const DebugVariableRef* ref)
{
    if (ref == nullptr) return;
    ScopedRValue value;
    // An unreadable reference is left out of the copy, so pasting that copy later does not touch
    // it.
    if (!DebugVariableRef_Read(ref, &value.v)) return;
    // The object takes ownership of the new JSON value. If two references have the same name, the
    // later one replaces the earlier under that key.
    json_object_object_add(object, ref->name.c_str(), Json_FromRValue(nullptr, &value.v));
}

void LoadRef(const DebugVariableRef* ref, const char* name, json_object* json)
{
    // Called for every control with every key, so a control ignores the names that are not its
    // own, and all references sharing a name receive the value.
    if (ref == nullptr || ref->name != name) return;
    ScopedRValue value;
    Json_ToRValue(name, json, &value.v);
    DebugVariableRef_Write(ref, &value.v);
}

bool DropDownLabel(void* data, int index, const char** out)
{
    const auto* d = static_cast<const DBGDropDown*>(data);
    // The text handed out points into the control's own labels, which must stay unchanged while
    // the combo is drawn.
    if (index < 0 || index >= static_cast<int>(d->labels.size())) return false;
    *out = d->labels[static_cast<size_t>(index)].c_str();
    return true;
}

} // namespace

// ---- the view and its sections ----------------------------------------------------------------

void DBGSection::Copy()
{
    json_object* object = json_object_new_object();
    for (DBGControl* c = first; c != nullptr; c = c->next) c->SaveToJson(object);
    // The string belongs to the JSON object, so it must reach the clipboard before the object is
    // released.
    Window_SetClipboardText(json_object_to_json_string_ext(object, JSON_C_TO_STRING_PRETTY));
    json_object_put(object);
}

void DBGSection::Paste()
{
    if (!Window_HasClipboardText()) return;
    const std::string text = Window_GetClipboardText();
    std::string error;
    json_object* parsed = Json_ParseText(text.c_str(), false, &error);
    if (parsed == nullptr) return;
    // Text that parses to something else, such as a number or an array, changes nothing but must
    // still be released.
    if (json_object_is_type(parsed, json_type_object)) {
        // Name and value are borrowed from the parsed object and are valid only until it is
        // released below.
        json_object_object_foreach(parsed, name, value)
        {
            for (DBGControl* c = first; c != nullptr; c = c->next) c->LoadFromJson(name, value);
        }
    }
    json_object_put(parsed);
}

void DBGView::Draw()
{
    if (!visible) return;
    // The pair -1, -1 leaves the placing to the library; a single -1 is taken as a coordinate.
    if (!(x == -1 && y == -1)) {
        ImGui::SetNextWindowPos(ImVec2(static_cast<float>(x), static_cast<float>(y)), ImGuiCond_Once);
    }
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(width), static_cast<float>(height)), ImGuiCond_Once);
    // The stored flag is applied on each frame, so a script can change it. Reading it back after
    // Begin keeps a collapse made by the user; without that, the next frame would undo it.
    ImGui::SetNextWindowCollapsed(collapsed, ImGuiCond_Always);
    // The title shows the name; the window is known by the view itself.
    const std::string title = DebugView_CutText(name.c_str(), ViewTitleBytes + 1) + "###" + DebugView_PointerText(this);
    // The window's close button clears visible, and the next Draw then returns at once.
    ImGui::Begin(title.c_str(), &visible);
    if (!ImGui::IsWindowCollapsed()) {
        ImGui::BeginChild("##Sections");
        for (DBGSection* s = first; s != nullptr; s = static_cast<DBGSection*>(s->next)) {
            // Sections repeat the same button labels, so their ids must be kept apart.
            ImGui::PushID(s->id);
            s->Draw();
            ImGui::PopID();
        }
        ImGui::EndChild();
    }
    collapsed = ImGui::IsWindowCollapsed();
    ImGui::End();
}

void DBGSection::Draw()
{
    // Lets the two buttons that lie on top of the header take their own clicks.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_AllowItemOverlap;
    if (openByDefault != 0) flags |= ImGuiTreeNodeFlags_DefaultOpen;
    const bool open = ImGui::CollapsingHeader(label.c_str(), flags);
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - CopyButtonFromRight);
    if (ImGui::Button("Copy##foo", ImVec2(SectionButtonWidth, SectionButtonHeight))) Copy();
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - PasteButtonFromRight);
    if (ImGui::Button("Paste##foo", ImVec2(SectionButtonWidth, SectionButtonHeight))) Paste();
    // Comes after the buttons, so copying and pasting also work on a closed section.
    if (!open) return;
    ImGui::Columns(1);
    int32_t shownFullRow = 1;
    for (DBGControl* c = first; c != nullptr; c = c->next) {
        // The layout changes only between runs of differing controls: starting new columns for
        // each control would break up a run. The first value, 1, matches the single column set
        // above.
        if (c->fullRow != shownFullRow) {
            ImGui::Columns(c->fullRow != 0 ? 1 : 2, nullptr, true);
            shownFullRow = c->fullRow;
        }
        ImGui::PushID(c->id);
        c->Draw();
        ImGui::PopID();
    }
    // Back to one column, or the next section's header would be squeezed into the first of two.
    ImGui::Columns(1);
}

// ---- value controls ------------------------------------------------------------------------------

bool DBGValueControl::BeginValueRow(RValue* value)
{
    ImGui::TextUnformatted(label.c_str());
    ImGui::NextColumn();
    const bool read = DebugVariableRef_Read(ref, value);
    // The matching EndDisabled is in EndValueRow, so the result returned here must be passed to it
    // unchanged.
    if (!read) ImGui::BeginDisabled();
    return read;
}

void DBGValueControl::EndValueRow(bool read)
{
    if (!read) ImGui::EndDisabled();
    // The second step of the row returns to the label column, where the next control expects to
    // start.
    ImGui::NextColumn();
}

void DBGValueControl::SaveToJson(json_object* object) { SaveRef(object, ref); }
void DBGValueControl::LoadFromJson(const char* name, json_object* value) { LoadRef(ref, name, value); }

void DBGCheckBox::Draw()
{
    ScopedRValue value;
    const bool read = BeginValueRow(&value.v);
    // Taken anew from the reference on each frame, so the member only serves as the widget's
    // storage.
    shown = read && BoolOf(value.v);
    if (ImGui::Checkbox(WidgetId(this).c_str(), &shown)) {
        RValue v{};
        v.InitBool(shown);
        DebugVariableRef_Write(ref, &v);
    }
    EndValueRow(read);
}

void DBGColour::Draw()
{
    ScopedRValue value;
    const bool read = BeginValueRow(&value.v);
    // An unreadable value shows as white; so does a readable one that is not a number, through the
    // fallback of -1.
    const auto c = read ? static_cast<uint32_t>(Int32Of(value.v, -1)) : 0xFFFFFFFFu;
    float rgb[3] = {static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                    static_cast<float>((c >> 16) & 0xFF) / 255.0f};
    if (ImGui::ColorEdit3(WidgetId(this).c_str(), rgb)) {
        auto byte = [](float f) { return static_cast<int64_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
        RValue v{};
        // Red is the lowest byte, then green, then blue, and the top byte of the old value is
        // kept. With a top byte of 0, the colour (1, 0.5, 0) gives 128 * 256 + 255 = 33023. The
        // 64-bit form keeps a set top bit from turning the result negative.
        v.InitInt64(static_cast<int64_t>(c >> 24) << 24 | byte(rgb[2]) << 16 | byte(rgb[1]) << 8 | byte(rgb[0]));
        DebugVariableRef_Write(ref, &v);
    }
    EndValueRow(read);
}

int32_t DBGDropDown::CurrentEntry(const RValue* value) const
{
    // Entry 0 also stands for an unreadable value or one that matches no entry. This affects only
    // what is displayed; nothing is written until the user picks.
    if (value == nullptr) return 0;
    const bool valueEntries = values.Kind() == KIND_ARRAY && values.pArray != nullptr;
    for (int32_t i = 0; i < entryCount; ++i) {
        bool equal = false;
        if (valueEntries) {
            // The first equal entry wins, so of two duplicates the later is never shown as
            // current.
            equal = i < values.pArray->length && RValue_CompareEq(values.pArray->elements[i], *value) == 0;
        } else if (static_cast<size_t>(i) < numbers.size()) {
            // The NaN fallback equals nothing, so a value that is not a number cannot match an
            // entry.
            equal = static_cast<double>(numbers[static_cast<size_t>(i)]) == RealOf(*value, std::nan(""));
        }
        if (equal) return i;
    }
    return 0;
}

void DBGDropDown::Draw()
{
    ScopedRValue value;
    const bool read = BeginValueRow(&value.v);
    int current = CurrentEntry(read ? &value.v : nullptr);
    if (ImGui::Combo(WidgetId(this).c_str(), &current, DropDownLabel, this, entryCount, DropDownPopupItems) &&
        current >= 0 && current < entryCount) {
        // An entry from the array is written as it is, whatever its kind; without an array the
        // number is written as a real.
        if (values.Kind() == KIND_ARRAY && values.pArray != nullptr && current < values.pArray->length) {
            DebugVariableRef_Write(ref, &values.pArray->elements[current]);
        } else if (static_cast<size_t>(current) < numbers.size()) {
            WriteReal(ref, static_cast<double>(numbers[static_cast<size_t>(current)]));
        }
    }
    EndValueRow(read);
}

// A step of zero, below zero or NaN gives a continuous slider. The position methods divide by the
// step, so Draw calls them only after this test.
bool DBGSlider::Stepped() const { return step > 0.0; }

// The highest position, not the number of positions: 0 to 10 by 2.5 gives 4, for the five values
// 0, 2.5, 5, 7.5 and 10.
int32_t DBGSlider::PositionCount() const { return ClampToIntSlider(TruncatedCount((maximum - minimum) / step)); }
// Cut toward zero: with a minimum of 0 and a step of 2.5, a value of 6 gives 2.4 and so position
// 2, which ValueAt turns into 5.
int32_t DBGSlider::PositionOf(double value) const { return ClampToIntSlider(TruncatedCount((value - minimum) / step)); }
double DBGSlider::ValueAt(int32_t position) const { return minimum + position * step; }

void DBGSlider::Draw()
{
    ScopedRValue value;
    const bool read = BeginValueRow(&value.v);
    const double v = read ? RealOf(value.v, 0.0) : 0.0;
    const std::string id = WidgetId(this);
    if (!Stepped()) {
        float f = static_cast<float>(ClampToFloatSlider(v));
        const float lo = static_cast<float>(ClampToFloatSlider(minimum));
        const float hi = static_cast<float>(ClampToFloatSlider(maximum));
        // The value passes through a float, so a slider at 0.1 writes about 0.1000000015.
        if (ImGui::SliderFloat(id.c_str(), &f, lo, hi, "%.3f")) WriteReal(ref, f);
    } else {
        int position = PositionOf(v);
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.3f", v);
        // The widget moves over positions, but its format is the finished text of the value. A
        // value between two steps is thus shown exactly and is moved to a step only when the user
        // drags.
        if (ImGui::SliderInt(id.c_str(), &position, 0, PositionCount(), LiteralFormat(shown).c_str())) {
            WriteReal(ref, ValueAt(position));
        }
    }
    EndValueRow(read);
}

int32_t DBGSliderInt::PositionCount() const
{
    // Widened first, since a span from -2000000000 to 2000000000 does not fit 32 bits.
    const auto span = static_cast<int64_t>(maximum) - static_cast<int64_t>(minimum);
    return ClampToIntSlider(span / static_cast<int64_t>(step));
}

int32_t DBGSliderInt::PositionOf(int32_t value) const
{
    // From a minimum of 10 by steps of 5, 17 gives position 1, for the value 15. A value a step or
    // more below the minimum gives a negative position.
    return ClampToIntSlider((value - static_cast<int64_t>(minimum)) / static_cast<int64_t>(step));
}

double DBGSliderInt::ValueAt(int32_t position) const
{
    // The product is formed in 64 bits, as a large position times the step can exceed 32.
    return static_cast<double>(static_cast<int64_t>(minimum) + position * static_cast<int64_t>(step));
}

void DBGSliderInt::Draw()
{
    ScopedRValue value;
    const bool read = BeginValueRow(&value.v);
    const int32_t v = read ? Int32Of(value.v, 0) : 0;
    const std::string id = WidgetId(this);
    if (!Stepped()) {
        // The value is cut like the two limits, but only for display; the reference keeps its own
        // until an edit.
        int i = ClampToIntSlider(v);
        const int32_t lo = ClampToIntSlider(static_cast<int64_t>(minimum));
        const int32_t hi = ClampToIntSlider(static_cast<int64_t>(maximum));
        if (ImGui::SliderInt(id.c_str(), &i, lo, hi, "%d")) WriteReal(ref, i);
    } else {
        int position = PositionOf(v);
        char shown[32];
        std::snprintf(shown, sizeof shown, "%d", v);
        if (ImGui::SliderInt(id.c_str(), &position, 0, PositionCount(), LiteralFormat(shown).c_str())) {
            WriteReal(ref, ValueAt(position));
        }
    }
    EndValueRow(read);
}

void DBGTextInput::Draw()
{
    ScopedRValue value;
    const bool read = BeginValueRow(&value.v);
    // Refilled on each frame, so changes made by the script show up. While the field is being
    // edited, the library works on its own copy of the text.
    DebugView_CopyText(buffer, capacity, read ? TextOf(value.v).c_str() : "");
    if (ImGui::InputText(WidgetId(this).c_str(), buffer, static_cast<size_t>(capacity))) {
        RValue v{};
        v.kind = KIND_UNDEFINED;
        switch (type) {
        case DebugTextInput_Integer:
            // Parsing stops at the first character that does not fit: "12ab" writes 12, and an
            // emptied field writes 0. The real case behaves the same way.
            v.InitInt64(std::strtoll(buffer, nullptr, 10));
            break;
        case DebugTextInput_Real:
            v.InitReal(std::strtod(buffer, nullptr));
            break;
        default:
            RValue_MakeString(&v, buffer);
            break;
        }
        DebugVariableRef_Write(ref, &v);
        // The string made above has to outlive the write, so it is released only now.
        v.Free();
    }
    EndValueRow(read);
}

void DBGWatch::Draw()
{
    ImGui::TextUnformatted(label.c_str());
    ImGui::NextColumn();
    ScopedRValue value;
    // Only displays, so a failed read changes the text instead of disabling a widget.
    if (DebugVariableRef_Read(ref, &value.v)) ImGui::TextUnformatted(TextOf(value.v).c_str());
    else ImGui::TextUnformatted(Unevaluated);
    ImGui::NextColumn();
}

// ---- full-row controls ------------------------------------------------------------------------

namespace {

// The text a text or separator shows: its label, or its reference's value.
std::string ShownText(const DBGValueControl& c)
{
    // Without a reference the label is the text; with one the label is not used, even when the
    // read fails.
    if (c.ref == nullptr) return c.label;
    ScopedRValue value;
    return DebugVariableRef_Read(c.ref, &value.v) ? TextOf(value.v) : Unevaluated;
}

} // namespace

void DBGText::Draw() { ImGui::TextUnformatted(ShownText(*this).c_str()); }

void DBGTextSeparator::Draw()
{
    const std::string text = ShownText(*this);
    const float room = ImGui::GetContentRegionAvail().x - ImGui::CalcTextSize(text.c_str()).x;
    // The alignment is the share of the free room placed on the left: 0 left, 0.5 centre, 1 right.
    // With 400 available and a text of 100, 0.5 moves it by 150. A text too wide for the row stays
    // at the left.
    if (room > 0.0f) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + room * alignment);
    ImGui::TextUnformatted(text.c_str());
    ImGui::Separator();
}

// Shows nothing itself; it places the next control beside the previous one.
void DBGSameLine::Draw() { ImGui::SameLine(); }

void DBGButton::Draw()
{
    ScopedRValue fn;
    const bool enabled = Callable(function, &fn.v);
    if (!enabled) ImGui::BeginDisabled();
    // The address makes buttons with equal labels distinct. A width or height of 0 lets the
    // library fit the button to its label.
    const std::string text = label + WidgetId(this);
    if (ImGui::Button(text.c_str(), ImVec2(static_cast<float>(width), static_cast<float>(height))) && enabled) {
        // A function called here would run in the middle of the loops over sections and controls,
        // between Begin and End.
        DeferredCall_Queue(fn.v, nullptr);
    }
    if (!enabled) ImGui::EndDisabled();
}

// ---- sprites --------------------------------------------------------------------------------------

void DBGSprite::SaveToJson(json_object* object)
{
    // Sprite and frame are stored as two separate keys, each under its own reference's name.
    SaveRef(object, ref);
    SaveRef(object, frameRef);
}

void DBGSprite::LoadFromJson(const char* name, json_object* value)
{
    LoadRef(ref, name, value);
    LoadRef(frameRef, name, value);
}

bool DBGSprite::Layout(const TexturePageEntry& e, DebugSpriteLayout* out) const
{
    // The width is the divisor for the height below.
    if (e.cropWidth <= 0) return false;
    out->width = width > 0 ? width : e.cropWidth;
    // Without a height the proportions are kept: a 64 x 32 frame at width 128 gets 32 * 128 / 64 =
    // 64. The product is taken in 64 bits so that it cannot overflow.
    out->height = height > 0 ? height : static_cast<int32_t>(static_cast<int64_t>(e.cropHeight) * out->width / e.cropWidth);
    out->offsetX = e.xOffset;
    out->offsetY = e.yOffset;
    // Corners in pixels of the texture page; Uv later divides them by the page's size.
    out->u0 = e.x;
    out->v0 = e.y;
    out->u1 = e.x + e.cropWidth;
    out->v1 = e.y + e.cropHeight;
    return true;
}

bool DBGSpriteButton::Layout(const TexturePageEntry& e, DebugSpriteLayout* out) const
{
    const int32_t cw = e.cropWidth;
    const int32_t ch = e.cropHeight;
    if (cw <= 0) return false;
    // An offset beyond the frame counts as 0, and the part never reaches
    // past the frame's edge.
    const int32_t px = x > cw || x < 0 ? 0 : x;
    const int32_t py = y > ch || y < 0 ? 0 : y;
    int32_t sw = subWidth < 1 ? cw : subWidth;
    // In a frame 64 wide, an offset of 48 with a part of 32 would end at 80, so the part is cut to
    // 16.
    if (px + sw > cw) sw = cw - px;
    int32_t sh = subHeight < 1 ? ch : subHeight;
    if (py + sh > ch) sh = ch - py;
    // The default size is that of the whole frame, even when only a part is shown; the part is
    // scaled to fill it.
    out->width = width > 0 ? width : cw;
    out->height = height > 0 ? height : static_cast<int32_t>(static_cast<int64_t>(ch) * out->width / cw);
    out->offsetX = e.xOffset + px;
    out->offsetY = e.yOffset + py;
    out->u0 = e.x + px;
    out->v0 = e.y + py;
    out->u1 = e.x + px + sw;
    out->v1 = e.y + py + sh;
    return true;
}

namespace {

ImVec2 Uv(const SpriteFrame& f, int32_t u, int32_t v)
{
    return ImVec2(static_cast<float>(u) / f.textureWidth, static_cast<float>(v) / f.textureHeight);
}

} // namespace

void DBGSprite::Draw()
{
    SpriteFrame f;
    const bool read = ReadSpriteFrame(ref, frameRef, &f);
    // A frame that cannot be shown leaves the label alone, disabled.
    if (!read) ImGui::BeginDisabled();
    ImGui::TextUnformatted(label.c_str());
    if (!read) ImGui::EndDisabled();
    ImGui::NextColumn();
    DebugSpriteLayout l;
    // The layout is filled in only when Layout returns true, and the frame only when the read did.
    if (read) {
        ImGui::Text("%s - frame %d/%d", f.sprite->GetName(), f.frame, f.sprite->frameCount);
        if (Layout(*f.entry, &l)) {
            const ImVec2 start = ImGui::GetCursorPos();
            ImGui::SetCursorPos(ImVec2(start.x + l.offsetX, start.y + l.offsetY));
            const ImVec2 size(static_cast<float>(l.width), static_cast<float>(l.height));
            ImGui::Image(f.texture, size, Uv(f, l.u0, l.v0), Uv(f, l.u1, l.v1));
            // Image leaves the cursor relative to the shifted position, so it is set from the
            // unshifted start and the row's size does not depend on the offset.
            ImGui::SetCursorPos(ImVec2(start.x + size.x, start.y + size.y));
        }
    }
    ImGui::NextColumn();
}

void DBGSpriteButton::Draw()
{
    ScopedRValue fn;
    const bool callable = Callable(function, &fn.v);
    SpriteFrame f;
    DebugSpriteLayout l;
    // The read must come first, as Layout needs the entry it finds.
    if (!ReadSpriteFrame(ref, frameRef, &f) || !Layout(*f.entry, &l)) {
        // Nothing to show the button with: its place, disabled.
        ImGui::BeginDisabled();
        ImGui::Button(label.c_str());
        ImGui::EndDisabled();
        return;
    }
    const ImVec2 start = ImGui::GetCursorPos();
    ImGui::SetCursorPos(ImVec2(start.x + l.offsetX, start.y + l.offsetY));
    const ImVec2 size(static_cast<float>(l.width), static_cast<float>(l.height));
    if (!callable) ImGui::BeginDisabled();
    // The image button takes its id from the texture, which several sprites on one page can share,
    // so the label is added to it.
    ImGui::PushID(label.c_str());
    // The padding of -1 selects the frame padding of the current style.
    if (ImGui::ImageButton(f.texture, size, Uv(f, l.u0, l.v0), Uv(f, l.u1, l.v1), -1,
                           ImGui::ColorConvertU32ToFloat4(background), ImGui::ColorConvertU32ToFloat4(tint)) &&
        callable) {
        DeferredCall_Queue(fn.v, nullptr);
    }
    ImGui::PopID();
    if (!callable) ImGui::EndDisabled();
    ImGui::SetCursorPos(ImVec2(start.x + size.x, start.y + size.y));
}

// ---- helpers shared with the overlay -----------------------------------------------------------------

std::string DebugView_CutText(const char* text, int32_t capacity)
{
    if (text == nullptr || capacity <= 0) return std::string();
    size_t n = std::strlen(text);
    // One byte of the capacity is kept for the final zero.
    const auto most = static_cast<size_t>(capacity - 1);
    // Steps back while the first byte cut off continues a UTF-8 character. With a capacity of 5,
    // "abc" plus a two-byte letter would be cut inside the letter, so only "abc" remains.
    if (n > most) {
        n = most;
        // Never half a character.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    }
    return std::string(text, n);
}

void DebugView_CopyText(char* buffer, int32_t capacity, const char* text)
{
    if (capacity <= 0) return;
    const std::string cut = DebugView_CutText(text, capacity);
    // The cut text has at most capacity - 1 bytes, so it fits together with its final zero. A null
    // text leaves an empty string.
    std::memcpy(buffer, cut.c_str(), cut.size() + 1);
}

int32_t DebugView_WrapFrame(int32_t frame, int32_t count)
{
    if (count <= 0) return 0;
    const int32_t r = frame % count;
    // The remainder takes the sign of the frame: of 8 frames, -1 gives -1 and then 7, while 9
    // gives 1.
    return r < 0 ? r + count : r;
}
