/*
 * Holds the process-wide game values and the three caption strings. Each caption access passes
 * through one helper that fills the strings on first use, so both reads and writes start from the
 * default texts.
 */
#include "engine/Files/Variable/Variable_GameGlobals.h"

#include "engine/Files/Code/Value/RValueString.h"

BuiltinGameGlobals GameGlobals;

namespace {

RValue Captions[3];
bool CaptionsReady = false;

RValue& CaptionOf(CaptionKind which)
{
    if (!CaptionsReady) {
        CaptionsReady = true;
        RValue_InitConstString(&Captions[Caption_Score], "Score: ");
        RValue_InitConstString(&Captions[Caption_Lives], "Lives: ");
        RValue_InitConstString(&Captions[Caption_Health], "Health: ");
    }
    // A kind outside 0 to 2 falls back to the score caption, which keeps the index inside the
    // array.
    const int32_t i = which >= Caption_Score && which <= Caption_Health ? which : Caption_Score;
    return Captions[i];
}

} // namespace

void Caption_Get(CaptionKind which, RValue* out)
{
    out->CopyConstruct(CaptionOf(which));
}

const char* Caption_GetText(CaptionKind which)
{
    const char* text = RValueString::Text(CaptionOf(which).pStr);
    return text != nullptr ? text : "";
}

void Caption_Set(CaptionKind which, const RValue* value)
{
    if (value->Kind() != KIND_STRING) return;
    CaptionOf(which).AssignValue(*value);
}
