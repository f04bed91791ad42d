// Helpers shared by the native views of sequence objects.

#include "engine/Files/Sequence/Sequence_Views.h"

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Code_Conversion.h"

void SequenceView_Attach(ZQObjectBase* object, SequenceViewClass& view)
{
    ZQObjectBase::SetupNativeClass(object, &view.prototype, view.className, view.prototypeName, nullptr, 0);
}

int32_t SequenceView_GetIndex(int argc, RValue* args)
{
    return argc >= 1 ? RValue_ToInt32(&args[0]) : SequenceView_NoIndex;
}

int32_t SequenceView_SetIndex(int argc, RValue* args)
{
    return argc >= 2 ? RValue_ToInt32(&args[1]) : SequenceView_NoIndex;
}
