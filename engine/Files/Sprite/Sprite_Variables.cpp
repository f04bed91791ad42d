// The sprite and image built-in variables of an instance: what it draws and
// collides with, its frame, and its sprite's size and origin as scaled.

#include "engine/Files/Sprite/Sprite_Variables.h"

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"

using namespace BuiltinSupport;

namespace {

constexpr int32_t kSpriteVariableRefType = 0x1000001;

// A sprite or mask index written by script: a sprite ref or a number, -1 for
// none; any other index that names no sprite of the table is reported (and,
// while errors are suppressed, kept as it is).
int32_t SpriteIndexOfValue(const RValue* value)
{
    const int32_t index = Arg_GetRefIndex(value, 0, kSpriteVariableRefType, Sprite_Count(), nullptr, true, false);
    if (index != -1 && !Sprite_Exists(index)) {
        ReportRuntimeError("%s argument %d invalid reference to (%s) - requested %d max is %d",
                           Function_NameOrUnknown(CurrentBuiltin), 1, RefType_GetName(kSpriteVariableRefType), index,
                           Sprite_Count());
    }
    return index;
}

// The instance's sprite size or origin times one of its scales; 0 when its
// sprite index names no sprite.
template <int32_t CSprite::*Extent, float CInstance::*Scale>
bool GetScaledExtent(CInstance* self, int32_t, RValue* out)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    const CSprite* sprite = Sprite_Get(instance->i_spriteindex);
    SetNumber(out, sprite != nullptr ? static_cast<double>(static_cast<float>(sprite->*Extent) * instance->*Scale)
                                     : 0.0);
    return true;
}

bool GetSpriteIndexVariable(CInstance* self, int32_t, RValue* out)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    SetRef(out, kSpriteVariableRefType, instance->i_spriteindex);
    return true;
}

bool SetSpriteIndexVariable(CInstance* self, int32_t, const RValue* value)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    instance->SetSpriteIndex(SpriteIndexOfValue(value));
    return true;
}

bool GetMaskIndexVariable(CInstance* self, int32_t, RValue* out)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    SetRef(out, kSpriteVariableRefType, instance->i_maskindex);
    return true;
}

bool SetMaskIndexVariable(CInstance* self, int32_t, const RValue* value)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    instance->SetMaskIndex(SpriteIndexOfValue(value));
    return true;
}

bool GetImageIndexVariable(CInstance* self, int32_t, RValue* out)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    SetNumber(out, static_cast<double>(instance->GetImageIndex()));
    return true;
}

// A frame set by script starts whole: the advance the animation had gathered
// towards the next frame is dropped.
bool SetImageIndexVariable(CInstance* self, int32_t, const RValue* value)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    instance->i_imageindex = static_cast<float>(Real(value));
    instance->i_frameAdvance = 0.0f;
    return true;
}

// image_single: the one frame an instance shows while it does not animate,
// -1 while it does.
bool GetImageSingleVariable(CInstance* self, int32_t, RValue* out)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    SetNumber(out, instance->i_imagespeed != 0.0f ? -1.0 : static_cast<double>(instance->GetImageIndex()));
    return true;
}

bool SetImageSingleVariable(CInstance* self, int32_t, const RValue* value)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    const double frame = Real(value);
    if (frame < 0.0) {
        instance->i_imagespeed = 1.0f;
        return true;
    }
    instance->i_imageindex = static_cast<float>(frame);
    instance->i_frameAdvance = 0.0f;
    instance->i_imagespeed = 0.0f;
    return true;
}

bool GetImageNumberVariable(CInstance* self, int32_t, RValue* out)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    SetNumber(out, static_cast<double>(instance->GetImageNumber()));
    return true;
}

} // namespace

void Sprite_BindBuiltinVariables()
{
    Variable_BuiltIn_Bind("sprite_index", GetSpriteIndexVariable, SetSpriteIndexVariable);
    Variable_BuiltIn_Bind("image_index", GetImageIndexVariable, SetImageIndexVariable);
    Variable_BuiltIn_Bind("image_single", GetImageSingleVariable, SetImageSingleVariable);
    Variable_BuiltIn_Bind("image_number", GetImageNumberVariable, nullptr);
    Variable_BuiltIn_Bind("sprite_width", GetScaledExtent<&CSprite::width, &CInstance::i_imagescalex>, nullptr);
    Variable_BuiltIn_Bind("sprite_height", GetScaledExtent<&CSprite::height, &CInstance::i_imagescaley>, nullptr);
    Variable_BuiltIn_Bind("sprite_xoffset", GetScaledExtent<&CSprite::originX, &CInstance::i_imagescalex>, nullptr);
    Variable_BuiltIn_Bind("sprite_yoffset", GetScaledExtent<&CSprite::originY, &CInstance::i_imagescaley>, nullptr);
    Variable_BuiltIn_Bind("mask_index", GetMaskIndexVariable, SetMaskIndexVariable);
}
