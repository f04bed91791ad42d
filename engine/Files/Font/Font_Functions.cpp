// The font built-ins: the font table's (adding, replacing, deleting,
// naming fonts), the inspection and SDF switches of the graphics group, and
// the text-measuring built-ins.

#include "engine/Files/Font/Font_Functions.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Font/Font_Class.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Graphics/Graphics_Text.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Support/UTF8.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"

namespace {

constexpr int32_t RefType_Font = 0x1000006;
constexpr int32_t SpreadMin = 2;
constexpr int32_t SpreadMax = 32;

#define BUILTIN(Name)                                                                                             \
    void Name([[maybe_unused]] RValue& result, [[maybe_unused]] CInstance* self, [[maybe_unused]] CInstance* other, \
              [[maybe_unused]] int argc, [[maybe_unused]] RValue* a)
#define UNUSED_CONTEXT (void)self, (void)other

bool Need(int argc, int n) { return Arg_CheckCount(argc, n, -1); }

int32_t FontArg(RValue* a, int i)
{
    return Arg_GetRefIndex(a, i, RefType_Font, Font_Count(), nullptr, true, false);
}

ZQObjectBase* NewStruct(RValue* value)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (object == nullptr) return nullptr;
    value->InitObject(object);
    ZQObjectBase_InitAsStruct(value);
    return object;
}

// ---- the font table's built-ins --------------------------------------------------------------

BUILTIN(F_FontAdd)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 6)) return;
    const int32_t index = Font_Add(Arg_GetString(a, 0), Arg_GetFloat(a, 1), Arg_GetBool(a, 2), Arg_GetBool(a, 3),
                                   Arg_GetInt32(a, 4), Arg_GetInt32(a, 5));
    Result_SetRef(result, RefType_Font, index);
}
BUILTIN(F_FontAddSprite)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 4)) return;
    const int32_t sprite = Arg_GetInt32(a, 0);
    Result_SetRef(result, RefType_Font,
                  Font_AddSprite(sprite, Arg_GetInt32(a, 1), Arg_GetBool(a, 2), Arg_GetInt32(a, 3)));
}
BUILTIN(F_FontAddSpriteExt)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 4)) return;
    const int32_t sprite = Arg_GetInt32(a, 0);
    Result_SetRef(result, RefType_Font,
                  Font_AddSpriteExt(sprite, Arg_GetString(a, 1), Arg_GetBool(a, 2), Arg_GetInt32(a, 3)));
}
BUILTIN(F_FontReplaceSprite)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 5)) return;
    result.AssignBool(Font_ReplaceSprite(FontArg(a, 0), Arg_GetInt32(a, 1), Arg_GetInt32(a, 2), Arg_GetBool(a, 3),
                                         Arg_GetInt32(a, 4)));
}
BUILTIN(F_FontReplaceSpriteExt)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 5)) return;
    result.AssignBool(Font_ReplaceSpriteExt(FontArg(a, 0), Arg_GetInt32(a, 1), Arg_GetString(a, 2), Arg_GetBool(a, 3),
                                            Arg_GetInt32(a, 4)));
}
BUILTIN(F_FontDelete)
{
    UNUSED_CONTEXT;
    if (Need(argc, 1)) result.AssignBool(Font_Delete(FontArg(a, 0)));
}
BUILTIN(F_FontExists)
{
    UNUSED_CONTEXT;
    if (Need(argc, 1))
        result.AssignBool(Font_Exists(Arg_GetRefIndex(a, 0, RefType_Font, 0x7FFFFFFF, nullptr, true, true)));
}
BUILTIN(F_FontGetName)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 1)) return;
    result.Free();
    RValue_MakeString(&result, Font_GetName(FontArg(a, 0)));
}
BUILTIN(F_FontAddEnableAA)
{
    UNUSED_CONTEXT;
    if (Need(argc, 1)) Font_AddEnableAA = Arg_GetBool(a, 0);
}
BUILTIN(F_FontAddGetEnableAA)
{
    UNUSED_CONTEXT;
    (void)argc, (void)a;
    result.AssignBool(Font_AddEnableAA);
}

// ---- inspection and SDF ---------------------------------------------------------------------------

// The font of argument 0 for the texture built-ins; null after the error.
CFontQV* TextureFont(RValue* a)
{
    CFontQV* font = Font_Get(FontArg(a, 0));
    if (font == nullptr) ReportRuntimeError("trying to get texture from non-existing font");
    return font;
}

BUILTIN(F_FontGetTexture)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 1)) return;
    const CFontQV* font = TextureFont(a);
    if (font == nullptr) return;
    result.Free();
    result.kind = KIND_PTR;
    result.flags = 0;
    if (font->GetPageEntry() != nullptr) result.ptr = font->GetPageEntry();
    else result.ptr = reinterpret_cast<void*>(static_cast<intptr_t>(font->GetTextureId()));
}

BUILTIN(F_FontGetUvs)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 1)) return;
    const CFontQV* font = TextureFont(a);
    if (font == nullptr) return;
    double uvs[4] = {0, 0, 1, 1};
    if (const TexturePageEntry* e = font->GetPageEntry()) {
        if (const TextureSlot* slot = GR_Texture_Acquire(e->textureId, false, false, false, true)) {
            if (slot->width > 0 && slot->height > 0) {
                const double W = slot->width, H = slot->height;
                uvs[0] = e->x / W;
                uvs[1] = e->y / H;
                uvs[2] = (e->x + e->width) / W;
                uvs[3] = (e->y + e->height) / H;
            }
        }
    }
    CreateArrayOfReals(&result, 4, uvs);
}

BUILTIN(F_FontCacheGlyph)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 2)) return;
    CFontQV* font = TextureFont(a);
    if (font == nullptr) return;
    const FontGlyph* g = font->GetGlyph(static_cast<uint32_t>(Arg_GetInt32(a, 1)), true);
    if (g == nullptr) return;
    result.Free();
    ZQObjectBase* s = NewStruct(&result);
    if (s == nullptr) return;
    const TexturePageEntry* e = font->GetPageEntry();
    s->AddReal("x", g->x + (e != nullptr ? e->x : 0), 0);
    s->AddReal("y", g->y + (e != nullptr ? e->y : 0), 0);
}

BUILTIN(F_FontEnableEffects)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 2)) return;
    CFontQV* font = Font_Get(Arg_GetInt32(a, 0));
    if (font == nullptr) {
        ReportRuntimeError("font_enable_effects() - font not found");
        return;
    }
    font->Effects().enabled = Arg_GetBool(a, 1);
    if (argc > 2 && a[2].Kind() == KIND_STRUCT) FontEffects_Set(font->Effects(), &a[2]);
}

BUILTIN(F_FontEnableSdf)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 2)) return;
    CFontQV* font = Font_Get(FontArg(a, 0));
    if (font == nullptr) {
        ReportRuntimeError("font_enable_sdf() - font not found");
        return;
    }
    if (!font->IsFreeType()) {
        ReportRuntimeError("font_enable_sdf() - SDF rendering mode can only be dynamically enabled\\disabled for "
                           "freetype fonts added using font_add()");
        return;
    }
    font->SetSDFEnabled(Arg_GetBool(a, 1));
}

BUILTIN(F_FontGetSdfEnabled)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 1)) return;
    const CFontQV* font = Font_Get(FontArg(a, 0));
    if (font == nullptr) {
        ReportRuntimeError("font_get_sdf_enabled() - font not found");
        return;
    }
    result.AssignReal(font->IsSDFEnabled() ? 1.0 : 0.0);
}

BUILTIN(F_FontGetSdfSpread)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 1)) return;
    const CFontQV* font = Font_Get(FontArg(a, 0));
    if (font == nullptr) {
        ReportRuntimeError("font_get_sdf_spread() - font not found");
        return;
    }
    result.AssignReal(font->GetSDFSpread());
}

BUILTIN(F_FontSdfSpread)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 2)) return;
    CFontQV* font = Font_Get(FontArg(a, 0));
    if (font == nullptr) {
        ReportRuntimeError("font_sdf_spread() - font not found");
        return;
    }
    if (!font->IsFreeType()) {
        ReportRuntimeError("font_sdf_spread() - SDF spread value can only be changed for freetype fonts added using "
                           "font_add()");
        return;
    }
    const int32_t n = Arg_GetInt32(a, 1);
    const auto u = static_cast<uint32_t>(n);
    if (u < SpreadMin || u > SpreadMax) {
        DebugConsole.Output("font_sdf_spread() - specified spread value %d out of range (must be between %d and %d)\n",
                            n, SpreadMin, SpreadMax);
        return;
    }
    font->SetSDFSpread(n);
}

void AddGlyph(ZQObjectBase* glyphs, const CFontQV& font, const FontGlyph& g, int32_t position)
{
    char name[16];
    UTF8Writer writer{name};
    writer.PutChar(g.ch);
    *writer.cursor = '\0';
    if (name[0] == '\0') std::snprintf(name, sizeof name, "NP%d", position);
    ScopedRValue value;
    ZQObjectBase* s = NewStruct(&value.v);
    if (s == nullptr) return;
    if (font.IsSprite()) {
        s->AddReal("char", g.w, 0);
    } else {
        const TexturePageEntry* e = font.GetPageEntry();
        s->AddReal("char", g.ch, 0);
        s->AddReal("x", g.x + (e != nullptr ? e->x : 0), 0);
        s->AddReal("y", g.y + (e != nullptr ? e->y : 0), 0);
        s->AddReal("w", g.w, 0);
        s->AddReal("h", g.h, 0);
        s->AddReal("shift", g.shift, 0);
        s->AddReal("offset", g.offset, 0);
        s->AddReal("yoffset", g.yoffset, 0);
        if (g.kerningCount > 0) {
            ScopedRValue kerning;
            RValueArray* array = ArrayValue_New(&kerning.v, 2 * int64_t{g.kerningCount});
            if (array != nullptr) {
                for (uint32_t k = 0; k < g.kerningCount; ++k) {
                    array->elements[2 * k].InitReal(static_cast<uint16_t>(g.Pairs()[k].first));
                    array->elements[2 * k + 1].InitReal(g.Pairs()[k].amount);
                }
                s->AddValue("kerning", &kerning.v, 0);
            }
        }
    }
    glyphs->AddValue(name, &value.v, 0);
}

BUILTIN(F_FontGetInfo)
{
    UNUSED_CONTEXT;
    if (!Need(argc, 1)) return;
    const CFontQV* font = Font_Get(FontArg(a, 0));
    if (font == nullptr) return;
    result.Free();
    ZQObjectBase* info = NewStruct(&result);
    if (info == nullptr) return;
    info->AddReal("ascenderOffset", font->GetAscenderOffset(), 0);
    info->AddReal("ascender", font->GetAscender(), 0);
    info->AddReal("size", font->GetSize(), 0);
    ScopedRValue sprite;
    Result_SetRef(sprite.v, 0x1000001, font->GetSpriteIndex());
    info->AddValue("spriteIndex", &sprite.v, 0);
    info->AddReal("texture", font->GetPageEntry() != nullptr ? font->GetPageEntry()->textureId : font->GetTextureId(), 0);
    info->AddString("name", font->GetName(), 0);
    info->AddBool("bold", font->IsBold(), 0);
    info->AddBool("italic", font->IsItalic(), 0);
    info->AddBool("freetype", font->IsFreeType(), 0);
    info->AddReal("sdfSpread", font->GetSDFSpread(), 0);
    info->AddBool("sdfEnabled", font->IsSDFEnabled(), 0);
    info->AddBool("effectsEnabled", font->Effects().enabled, 0);
    ScopedRValue effects;
    FontEffects_Get(font->Effects(), &effects.v);
    info->AddValue("effectParams", &effects.v, 0);
    ScopedRValue glyphs;
    ZQObjectBase* list = NewStruct(&glyphs.v);
    if (list != nullptr) {
        for (int32_t i = 0; i < font->GetGlyphCount(); ++i) AddGlyph(list, *font, *font->GetGlyphAt(i), i);
        info->AddValue("glyphs", &glyphs.v, 0);
    }
}

// ---- measuring ------------------------------------------------------------------------------------

BUILTIN(F_StringWidth)
{
    UNUSED_CONTEXT;
    if (Need(argc, 1)) result.AssignReal(GR_Text_Width(Arg_GetString(a, 0), -1, -1, 0.0f));
}
BUILTIN(F_StringHeight)
{
    UNUSED_CONTEXT;
    if (Need(argc, 1)) result.AssignReal(GR_Text_Height(Arg_GetString(a, 0), -1, -1));
}
BUILTIN(F_StringWidthExt)
{
    UNUSED_CONTEXT;
    if (Need(argc, 3))
        result.AssignReal(GR_Text_Width(Arg_GetString(a, 0), Arg_GetInt32(a, 1), Arg_GetInt32(a, 2), 0.0f));
}
BUILTIN(F_StringHeightExt)
{
    UNUSED_CONTEXT;
    if (Need(argc, 3)) result.AssignReal(GR_Text_Height(Arg_GetString(a, 0), Arg_GetInt32(a, 1), Arg_GetInt32(a, 2)));
}

#undef BUILTIN
#undef UNUSED_CONTEXT

bool GetTexturePageSize(CInstance*, int32_t, RValue* out)
{
    out->InitReal(Font_TexturePageSize);
    return true;
}

bool SetTexturePageSize(CInstance*, int32_t, const RValue* value)
{
    Font_TexturePageSize = RValue_ToInt32(value);
    return true;
}

struct Entry {
    const char* name;
    TRoutine function;
};

const Entry GraphicsGroup[] = {
    {"font_get_uvs", F_FontGetUvs},
    {"font_get_info", F_FontGetInfo},
    {"font_cache_glyph", F_FontCacheGlyph},
    {"font_get_texture", F_FontGetTexture},
    {"font_enable_sdf", F_FontEnableSdf},
    {"font_get_sdf_enabled", F_FontGetSdfEnabled},
    {"font_sdf_spread", F_FontSdfSpread},
    {"font_get_sdf_spread", F_FontGetSdfSpread},
    {"font_enable_effects", F_FontEnableEffects},
    {"string_width", F_StringWidth},
    {"string_height", F_StringHeight},
    {"string_width_ext", F_StringWidthExt},
    {"string_height_ext", F_StringHeightExt},
};

} // namespace

TRoutine Font_FindBuiltin(const char* name)
{
    for (const Entry& e : GraphicsGroup)
        if (std::strcmp(e.name, name) == 0) return e.function;
    return nullptr;
}

void Font_RegisterBuiltins()
{
    Function_Add("font_add", F_FontAdd, 6, true);
    Function_Add("font_add_sprite", F_FontAddSprite, 4, true);
    Function_Add("font_add_sprite_ext", F_FontAddSpriteExt, 4, true);
    Function_Add("font_replace_sprite", F_FontReplaceSprite, 5, true);
    Function_Add("font_replace_sprite_ext", F_FontReplaceSpriteExt, 5, true);
    Function_Add("font_delete", F_FontDelete, 1, true);
    Function_Add("font_exists", F_FontExists, 1, true);
    Function_Add("font_get_name", F_FontGetName, 1, true);
    Function_Add("font_add_enable_aa", F_FontAddEnableAA, 1, true);
    Function_Add("font_add_get_enable_aa", F_FontAddGetEnableAA, 0, true);
    Variable_BuiltIn_Bind("font_texture_page_size", GetTexturePageSize, SetTexturePageSize);
}
