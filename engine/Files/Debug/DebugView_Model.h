#pragma once
// Script-built debug views: views (each an overlay window of its own) hold
// sections, sections hold controls bound to debug variable references. The
// overlay's DebugView window owns them all; scripts hold them as pointer
// values, which the exists, delete and set operations only ever compare
// with the objects in the lists, so a stale one is never followed.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"

struct DebugVariableRef;
struct json_object;

// The base of views, sections and controls.
class DBGControl {
public:
    DBGControl();
    virtual ~DBGControl() = default;
    DBGControl(const DBGControl&) = delete;
    DBGControl& operator=(const DBGControl&) = delete;

    virtual void Draw() {}
    // Adds the bound value under the reference's name.
    virtual void SaveToJson(json_object*) {}
    // Writes the value to the bound variable when name is the reference's.
    virtual void LoadFromJson(const char*, json_object*) {}

    DBGControl* next = nullptr;
    DBGControl* prev = nullptr;
    int32_t fullRow = 0; // 1: the whole row; 0: a label column and a widget column
    int32_t id;          // from one counter; the library id its owner pushes
    int32_t layout = 1;
};

class DBGSection;

class DBGView final : public DBGControl {
public:
    ~DBGView() override;
    void Draw() override;

    std::string name;
    bool visible = true;
    bool collapsed = false;
    int32_t x = -1, y = -1; // both -1: no position of its own
    int32_t width = 500, height = 400;
    DBGSection* first = nullptr;
    DBGSection* last = nullptr;
    DBGSection* current = nullptr;
};

class DBGSection final : public DBGControl {
public:
    ~DBGSection() override;
    void Draw() override;
    // The values of its controls as a pretty-printed JSON object on the
    // clipboard, and back: members named like no control's reference are
    // ignored, text that is no JSON object changes nothing.
    void Copy();
    void Paste();

    std::string label;
    DBGControl* first = nullptr;
    DBGControl* last = nullptr;
    DBGView* view = nullptr;
    int32_t openByDefault = 1;
};

// A control with a label and one bound reference; Copy and Paste carry the
// reference's value.
class DBGValueControl : public DBGControl {
public:
    void SaveToJson(json_object* object) override;
    void LoadFromJson(const char* name, json_object* value) override;

    std::string label;
    DebugVariableRef* ref = nullptr;

protected:
    // The label column; then the widget column, disabled while the value
    // cannot be read. Returns whether it was read into value (freed by the
    // caller).
    bool BeginValueRow(RValue* value);
    void EndValueRow(bool read);
};

class DBGButton final : public DBGControl {
public:
    DBGButton() { fullRow = 1; }
    void Draw() override;

    std::string label;
    DebugVariableRef* function = nullptr;
    int32_t width = 150, height = 25;
};

class DBGCheckBox final : public DBGValueControl {
public:
    void Draw() override;
    bool shown = false;
};

class DBGColour final : public DBGValueControl {
public:
    void Draw() override;
};

class DBGDropDown final : public DBGValueControl {
public:
    ~DBGDropDown() override;
    void Draw() override;
    // The entry shown for a value (null: it could not be read): the first
    // equal one, else entry 0.
    int32_t CurrentEntry(const RValue* value) const;

    int32_t entryCount = 0;
    std::string spec;                // the item text it was made from, or empty
    std::vector<std::string> labels; // one per entry
    RValue values{};                 // array of value entries (kept alive by the root container), or undefined
    std::vector<int64_t> numbers;    // numeric entries, or empty
};

class DBGSameLine final : public DBGControl {
public:
    DBGSameLine() { fullRow = 1; }
    void Draw() override;
};

class DBGSlider : public DBGValueControl {
public:
    void Draw() override;
    // A stepped slider offers positions 0 .. PositionCount(); a step that is
    // not above 0 (or, for the integer slider, truncates to 0) slides
    // continuously.
    bool Stepped() const;
    int32_t PositionCount() const;
    int32_t PositionOf(double value) const;
    double ValueAt(int32_t position) const;

    double minimum = 0, maximum = 0;
    double step = -1; // below 0: continuous
};

class DBGSliderInt final : public DBGSlider {
public:
    void Draw() override;
    // As the real slider's, over the truncated bounds and step.
    int32_t PositionCount() const;
    int32_t PositionOf(int32_t value) const;
    double ValueAt(int32_t position) const;
};

// Where a sprite control draws its frame, in pixels: the cursor moves by
// offset, the image is size large and shows the page rectangle from uv0 to
// uv1 (page pixels).
struct DebugSpriteLayout {
    int32_t offsetX = 0, offsetY = 0;
    int32_t width = 0, height = 0;
    int32_t u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};
struct TexturePageEntry;

class DBGSprite : public DBGValueControl {
public:
    void Draw() override;
    void SaveToJson(json_object* object) override;
    void LoadFromJson(const char* name, json_object* value) override;
    // False for a frame with no width, which cannot be scaled.
    virtual bool Layout(const TexturePageEntry& entry, DebugSpriteLayout* out) const;

    DebugVariableRef* frameRef = nullptr; // ref is the sprite's
    int32_t width = -1, height = -1;      // 0 or less: from the frame
};

class DBGSpriteButton final : public DBGSprite {
public:
    void Draw() override;
    bool Layout(const TexturePageEntry& entry, DebugSpriteLayout* out) const override;

    DebugVariableRef* function = nullptr;
    int32_t x = 0, y = 0, subWidth = 0, subHeight = 0;
    uint32_t background = 0xFF000000u; // 0xAABBGGRR
    uint32_t tint = 0xFFFFFFFFu;
};

class DBGText final : public DBGValueControl {
public:
    DBGText() { fullRow = 1; }
    void Draw() override;
    void SaveToJson(json_object*) override {}
    void LoadFromJson(const char*, json_object*) override {}
};

enum DebugTextInputType : int32_t { DebugTextInput_Text = 1, DebugTextInput_Integer = 2, DebugTextInput_Real = 3 };

class DBGTextInput final : public DBGValueControl {
public:
    static constexpr int32_t BufferBytes = 1024;
    void Draw() override;

    char buffer[BufferBytes] = {};
    int32_t capacity = BufferBytes;
    int32_t type = DebugTextInput_Text;
};

class DBGTextSeparator final : public DBGValueControl {
public:
    DBGTextSeparator() { fullRow = 1; }
    void Draw() override;
    void SaveToJson(json_object*) override {}
    void LoadFromJson(const char*, json_object*) override {}

    float alignment = 0.0f;
};

class DBGWatch final : public DBGValueControl {
public:
    void Draw() override;
    void SaveToJson(json_object*) override {}
    void LoadFromJson(const char*, json_object*) override {}
};

// ---- the views' owner -------------------------------------------------------------------

struct DebugViewList {
    DBGView* first = nullptr;
    DBGView* last = nullptr;
    DBGView* current = nullptr;
};
const DebugViewList& DebugView_List();

// ---- builders -------------------------------------------------------------------------------
// Each makes one object, gives it the next id, appends it and shows the
// overlay with the DebugView window. A control goes to the current section
// of the current view (a visible "Default" view of 500 x 400 and an open
// "Default" section are made when missing). A control builder given a
// reference index outside the used table makes nothing and returns null;
// a null label becomes the (first) reference's name.

DBGView* DebugView_AddView(const char* name, bool visible, int32_t x, int32_t y, int32_t width, int32_t height);
DBGSection* DebugView_AddSection(const char* label, bool openByDefault);
DBGButton* DebugView_AddButton(const char* label, int32_t functionRef, int32_t width, int32_t height);
DBGCheckBox* DebugView_AddCheckBox(const char* label, int32_t ref);
DBGColour* DebugView_AddColour(const char* label, int32_t ref);
DBGWatch* DebugView_AddWatch(const char* label, int32_t ref);
// Entries "label[:value],...": a value after a colon is read like atoi; an
// entry without one takes the previous value + 1, the first 0.
DBGDropDown* DebugView_AddDropDownFromText(const char* label, int32_t ref, const char* spec);
// Copies of count labels and values.
DBGDropDown* DebugView_AddDropDownFromValues(const char* label, int32_t ref, int32_t count, const std::string* labels,
                                             const RValue* values);
DBGSlider* DebugView_AddSlider(const char* label, int32_t ref, double minimum, double maximum, double step);
DBGSliderInt* DebugView_AddSliderInt(const char* label, int32_t ref, int32_t minimum, int32_t maximum, int32_t step);
DBGSprite* DebugView_AddSprite(const char* label, int32_t spriteRef, int32_t frameRef, int32_t width, int32_t height);
// Its label is always "#" and its own address.
DBGSpriteButton* DebugView_AddSpriteButton(int32_t functionRef, int32_t spriteRef, int32_t frameRef, int32_t width,
                                           int32_t height, int32_t x, int32_t y, int32_t subWidth, int32_t subHeight,
                                           uint32_t background, uint32_t tint);
// ref -1: a fixed text (the label).
DBGText* DebugView_AddText(const char* label, int32_t ref);
// Type text: 'd' or 'i' integer, 'f', 'g' or 'r' real, else text.
DBGTextInput* DebugView_AddTextInput(const char* label, int32_t ref, const char* type);
// Alignment kind 1 centres (0.5), 2 aligns right (1.0), else left.
DBGTextSeparator* DebugView_AddTextSeparator(const char* label, int32_t ref, int32_t alignment);
DBGSameLine* DebugView_AddSameLine();

// ---- management ---------------------------------------------------------------------------------

bool DebugView_ViewExists(const void* view);
bool DebugView_SectionExists(const void* section);
bool DebugView_ControlExists(const void* control);
// Unlinks and destroys; a current view or section hands over to its next
// sibling, else its previous one.
bool DebugView_DeleteView(const void* view);
bool DebugView_DeleteSection(const void* section);
bool DebugView_DeleteControl(const void* control);
bool DebugView_SetView(const void* view);
// The section's view becomes current and the section its current section.
bool DebugView_SetSection(const void* section);

// Destroys every view (tests).
void DebugView_DeleteAll();

// The text of a pointer as the engine shows it: 16 upper-case hex digits.
std::string DebugView_PointerText(const void* pointer);
// At most capacity - 1 bytes of text, never ending inside a character.
std::string DebugView_CutText(const char* text, int32_t capacity);
// A frame index reduced into 0 .. count - 1 (count above 0).
int32_t DebugView_WrapFrame(int32_t frame, int32_t count);
// DebugView_CutText into a buffer of capacity bytes, terminated.
void DebugView_CopyText(char* buffer, int32_t capacity, const char* text);
