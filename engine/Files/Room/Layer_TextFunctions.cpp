// The text-element built-ins: create, destroy, find and test text elements
// (kind 9), and the accessor table of their values. The element owns a copy
// of its text unless the text lies in the game data.

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Builtins.h"
#include "engine/Files/Room/Layer_ElementFunctions.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/UILayer/UILayer.h"
#include "engine/Platform/MemoryManager.h"

using namespace layer_builtins;

namespace {

using TextElem = CLayerTextElement;

// FontArgument reads with this type and GetFont tags its result with it, so a font goes in and
// comes out as the same kind of reference.
constexpr int32_t RefType_Font = 0x1000006;

// The font of argument i: a font reference or index inside the table, else
// the reader's invalid-reference error.
int32_t FontArgument(Args args, int i)
{
    // Font_Count() bounds only the index. An index inside the table can still have no live font
    // behind it, which is why Font_Exists is asked separately below.
    const int32_t font = Arg_GetRefIndex(args, i, RefType_Font, Font_Count(), nullptr, false, false);
    if (!Font_Exists(font)) {
        // The drawing needs a live font; until fonts load from the data the
        // element keeps the index and draws nothing. Said once.
        static bool told = false;
        // The flag belongs to the function, so layer_text_create and layer_text_font share it: if
        // font 3 and later font 7 are missing, only font 3 is ever named.
        if (!told) {
            told = true;
            DebugConsole.Output("Text elements: font %d does not exist; such elements draw nothing\n", font);
        }
    }
    // A missing font is not refused: the index is returned unchanged, and the element picks the
    // font up if it exists by the time of drawing.
    return font;
}

// Takes ownership of copy, which must be a fresh duplicate and never the element's present text:
// the old text is freed before the new pointer is stored.
void ReplaceText(TextElem* e, char* copy)
{
    // m_pText is const because it may point into the game data. Such text was not allocated on its
    // own and must not reach MemoryManager_Free; the cast is for owned copies only.
    if (e->m_pText != nullptr && !GameData_Contains(e->m_pText)) MemoryManager_Free(const_cast<char*>(e->m_pText));
    e->m_pText = copy;
}

// Arguments are layer, x, y, font, text. The result is -1 from the start, so each early return
// reports failure without setting it again.
void F_LayerTextCreate(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIsWorded(argc, 5, "layer_textitem_create() - wrong number of arguments")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer =
        LayerOrError(room, args, 0, "layer_textitem_create() - could not find specified layer in current room\n");
    if (layer == nullptr) return;
    // Read before an element is taken: the font's range error must not
    // strand one.
    const int32_t font = FontArgument(args, 3);
    const float x = Arg_GetFloat(args, 1);
    const float y = Arg_GetFloat(args, 2);
    // Duplicated after the other arguments are read, so an error in one of those finds no heap
    // copy to lose. The duplicate is what makes the element the owner of its text.
    char* text = String_Duplicate(Arg_GetString(args, 4));
    // The cast holds because the kind asked for is the text kind. Pool records arrive reset to
    // their defaults, so scale 1, alpha 1 and frame size -1 need no assignment here.
    auto* element = static_cast<TextElem*>(LayerPool_TakeElement(LayerElement_Text));
    element->m_Font = font;
    element->m_X = x;
    element->m_Y = y;
    // Stored directly and not through ReplaceText: a reset record has a null m_pText, so there is
    // nothing to free.
    element->m_pText = text;
    SetReal(result, AddCreatedElement(room, layer, element));
}

// The result stays -1 even when an element is destroyed, since DestroyElementArgument is not
// handed the result. Scripts cannot read success from it.
void F_LayerTextDestroy(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "layer_text_destroy")) return;
    DestroyElementArgument(args);
}

// A wrong argument count or an unknown layer leaves the answer at 0.
void F_LayerTextExists(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, 0.0);
    if (!CountIs(argc, 2, "layer_text_exists")) return;
    const CLayer* layer = Layer_FromArgument(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) return;
    // The whole kind word is compared, as Layer_Types.h explains: a text element queued for
    // destruction has 0x10009 instead of 9 and gives 0.
    SetReal(result, LayerHoldsElementOfKind(layer, Arg_GetInt32(args, 1), LayerElement_Text) ? 1.0 : 0.0);
}

// Looks an element up by name on one layer and passes the text kind along, so the search is for
// text elements. A wrong count or an unknown layer gives -1.
void F_LayerTextGetId(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "layer_text_get_id")) return;
    const CLayer* layer = Layer_FromArgument(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) return;
    SetReal(result, ElementIdByName(layer, Arg_GetString(args, 1), LayerElement_Text));
}

// m_Alignment packs two values: the horizontal one in the low byte, the vertical one in the byte
// above. This setter replaces the low byte and keeps all other bits: 0x0201 with a new value of 0
// becomes 0x0200.
void SetHAlign(TextElem* e, Args args)
{
    // Only eight bits survive, so 256 is stored as 0 and -1 as 255. The mask keeps an oversized
    // value from spilling into the vertical byte.
    const auto low = static_cast<uint32_t>(Arg_GetInt32(args, 1)) & 0xFFu;
    e->m_Alignment = static_cast<int32_t>((static_cast<uint32_t>(e->m_Alignment) & ~0xFFu) | low);
}

// Counterpart of SetHAlign for the second byte. It keeps just the horizontal byte, so bits 16 and
// up are cleared as well: 0x0001 with a new value of 2 becomes 0x0201.
void SetVAlign(TextElem* e, Args args)
{
    const auto low = static_cast<uint32_t>(Arg_GetInt32(args, 1)) & 0xFFu;
    e->m_Alignment = static_cast<int32_t>((static_cast<uint32_t>(e->m_Alignment) & 0xFFu) | low << 8);
}

// A fresh element has no text pointer and reads as an empty string, so scripts get a string in
// either case.
void GetText(TextElem* e, RValue& result)
{
    RValue_MakeString(&result, e->m_pText != nullptr ? e->m_pText : "");
}

// Gives a font reference and not a plain number. The stored index is returned without a check, so
// it may name a font that does not exist, or be -1 on a fresh element.
void GetFont(TextElem* e, RValue& result)
{
    Result_SetRef(result, RefType_Font, e->m_Font);
}

// A position write to an element a UI layer placed: it keeps its place in
// its panel. The UI layer is laid out again first, then the move goes to the
// element's offsets in the panel and shows from the next layout on. A room's
// own elements take the plain row setter.
void MovePlacedTextX(TextElem* e, Args args)
{
    if (UILayer_RelayoutElementOwner(e)) {
        // The shift is a difference, so it needs the m_X the relayout has just brought up to date:
        // at 100, a write of 130 shifts by 30. m_X itself is not assigned here.
        UILayer_ShiftElementOwner(e, FloatArg(args, 1) - e->m_X, 0.0f);
        return;
    }
    e->m_X = FloatArg(args, 1);
}

void MovePlacedTextY(TextElem* e, Args args)
{
    if (UILayer_RelayoutElementOwner(e)) {
        // Same scheme with the shift in the vertical slot: from 40, a write of 25 shifts by -15
        // and leaves the horizontal offset alone.
        UILayer_ShiftElementOwner(e, 0.0f, FloatArg(args, 1) - e->m_Y);
        return;
    }
    e->m_Y = FloatArg(args, 1);
}

// Setter rows take two arguments, the element and a value; getter rows take one. The table is a
// template argument of AccessorRoutine, so it must stay constexpr, and its lambdas must capture
// nothing to convert to function pointers. Blend is kept unsigned, so a value with the top bit set
// reads back positive: -1 written comes back as 4294967295.
constexpr AccessorRow<TextElem> kTextRows[] = {
    {"layer_text_x", 2, false, 0, false, 0, nullptr, [](TextElem* e, Args a) { e->m_X = FloatArg(a, 1); }, nullptr, 0, MovePlacedTextX},
    {"layer_text_y", 2, false, 0, false, 0, nullptr, [](TextElem* e, Args a) { e->m_Y = FloatArg(a, 1); }, nullptr, 0, MovePlacedTextY},
    {"layer_text_angle", 2, true, -1, false, 0, nullptr, [](TextElem* e, Args a) { e->m_Angle = FloatArg(a, 1); }},
    {"layer_text_xscale", 2, false, 0, false, 0, nullptr, [](TextElem* e, Args a) { e->m_XScale = FloatArg(a, 1); }},
    {"layer_text_yscale", 2, false, 0, false, 0, nullptr, [](TextElem* e, Args a) { e->m_YScale = FloatArg(a, 1); }},
    {"layer_text_blend", 2, true, -1, false, 0, nullptr,
     [](TextElem* e, Args a) { e->m_Blend = static_cast<uint32_t>(IntArg(a, 1)); }},
    {"layer_text_alpha", 2, true, -1, false, 0, nullptr, [](TextElem* e, Args a) { e->m_Alpha = FloatArg(a, 1); }},
    {"layer_text_font", 2, true, 0, false, 0, nullptr, [](TextElem* e, Args a) { e->m_Font = FontArgument(a, 1); }},
    {"layer_text_xorigin", 2, true, -1, false, 0, nullptr, [](TextElem* e, Args a) { e->m_XOrigin = FloatArg(a, 1); }},
    {"layer_text_yorigin", 2, true, -1, false, 0, nullptr, [](TextElem* e, Args a) { e->m_YOrigin = FloatArg(a, 1); }},
    {"layer_text_origin", 2, true, -1, false, 0, nullptr, [](TextElem* e, Args a) { e->m_Origin = IntArg(a, 1); }},
    {"layer_text_text", 2, true, 0, false, 0, nullptr,
     [](TextElem* e, Args a) { ReplaceText(e, String_Duplicate(Arg_GetString(a, 1))); }},
    {"layer_text_halign", 2, true, 0, false, 0, nullptr, SetHAlign},
    {"layer_text_valign", 2, true, 0, false, 0, nullptr, SetVAlign},
    {"layer_text_charspacing", 2, true, -1, false, 0, nullptr,
     [](TextElem* e, Args a) { e->m_CharSpacing = FloatArg(a, 1); }},
    {"layer_text_linespacing", 2, true, -1, false, 0, nullptr,
     [](TextElem* e, Args a) { e->m_LineSpacing = FloatArg(a, 1); }},
    {"layer_text_paragraphspacing", 2, true, -1, false, 0, nullptr,
     [](TextElem* e, Args a) { e->m_ParagraphSpacing = FloatArg(a, 1); }},
    {"layer_text_framew", 2, true, -1, false, 0, nullptr, [](TextElem* e, Args a) { e->m_FrameWidth = FloatArg(a, 1); }},
    {"layer_text_frameh", 2, true, -1, false, 0, nullptr, [](TextElem* e, Args a) { e->m_FrameHeight = FloatArg(a, 1); }},
    {"layer_text_wrap", 2, true, -1, false, 0, nullptr, [](TextElem* e, Args a) { e->m_Wrap = Arg_GetBool(a, 1); }},
    {"layer_text_wrapmode", 2, true, -1, false, 0, nullptr, [](TextElem* e, Args a) { e->m_WrapMode = IntArg(a, 1); }},
    {"layer_text_get_x", 1, false, 0, true, 0, [](TextElem* e, RValue& r) { SetReal(r, e->m_X); }, nullptr},
    {"layer_text_get_y", 1, false, 0, true, 0, [](TextElem* e, RValue& r) { SetReal(r, e->m_Y); }, nullptr},
    {"layer_text_get_xscale", 1, true, -1, true, 1, [](TextElem* e, RValue& r) { SetReal(r, e->m_XScale); }, nullptr},
    {"layer_text_get_yscale", 1, true, -1, true, 1, [](TextElem* e, RValue& r) { SetReal(r, e->m_YScale); }, nullptr},
    {"layer_text_get_angle", 1, true, -1, true, 0, [](TextElem* e, RValue& r) { SetReal(r, e->m_Angle); }, nullptr},
    {"layer_text_get_blend", 1, true, -1, true, 16777215,
     [](TextElem* e, RValue& r) { SetReal(r, static_cast<double>(e->m_Blend)); }, nullptr},
    {"layer_text_get_alpha", 1, true, -1, true, 1, [](TextElem* e, RValue& r) { SetReal(r, e->m_Alpha); }, nullptr},
    {"layer_text_get_font", 1, true, 0, true, 0, GetFont, nullptr},
    {"layer_text_get_xorigin", 1, true, -1, true, 0, [](TextElem* e, RValue& r) { SetReal(r, e->m_XOrigin); }, nullptr},
    {"layer_text_get_yorigin", 1, true, -1, true, 0, [](TextElem* e, RValue& r) { SetReal(r, e->m_YOrigin); }, nullptr},
    {"layer_text_get_origin", 1, true, -1, true, 0, [](TextElem* e, RValue& r) { SetReal(r, e->m_Origin); }, nullptr},
    {"layer_text_get_text", 1, true, 0, true, 0, GetText, nullptr},
    {"layer_text_get_halign", 1, true, 0, true, 0, [](TextElem* e, RValue& r) { SetInt32(r, e->m_Alignment & 0xFF); },
     nullptr},
    {"layer_text_get_valign", 1, true, 0, true, 0,
     [](TextElem* e, RValue& r) { SetInt32(r, (e->m_Alignment >> 8) & 0xFF); }, nullptr},
    {"layer_text_get_charspacing", 1, true, -1, true, 0, [](TextElem* e, RValue& r) { SetReal(r, e->m_CharSpacing); },
     nullptr},
    {"layer_text_get_linespacing", 1, true, -1, true, 0, [](TextElem* e, RValue& r) { SetReal(r, e->m_LineSpacing); },
     nullptr},
    {"layer_text_get_paragraphspacing", 1, true, -1, true, 0,
     [](TextElem* e, RValue& r) { SetReal(r, e->m_ParagraphSpacing); }, nullptr},
    {"layer_text_get_framew", 1, true, -1, true, -1, [](TextElem* e, RValue& r) { SetReal(r, e->m_FrameWidth); }, nullptr},
    {"layer_text_get_frameh", 1, true, -1, true, -1, [](TextElem* e, RValue& r) { SetReal(r, e->m_FrameHeight); }, nullptr},
    {"layer_text_get_wrap", 1, true, -1, true, 0, [](TextElem* e, RValue& r) { SetReal(r, e->m_Wrap ? 1.0 : 0.0); },
     nullptr},
    {"layer_text_get_wrapmode", 1, true, -1, true, 0, [](TextElem* e, RValue& r) { SetReal(r, e->m_WrapMode); }, nullptr},
};

// Routines that do not fit the accessor shape of one element plus a value: three of them start
// from a layer argument, and destroy ends the element's life.
constexpr NamedRoutine kTextOthers[] = {
    {"layer_text_create", F_LayerTextCreate},
    {"layer_text_destroy", F_LayerTextDestroy},
    {"layer_text_exists", F_LayerTextExists},
    {"layer_text_get_id", F_LayerTextGetId},
};

} // namespace

// Resolves a built-in's name to its routine, trying the hand-written routines before the accessor
// rows. A new text built-in must be entered in one of the two tables to be found here.
TRoutine LayerText_BuiltinRoutine(const char* name)
{
    if (TRoutine routine = FindRoutine(kTextOthers, name)) return routine;
    return AccessorRoutine<TextElem, LayerElement_Text, kTextRows>(name);
}
