// The compiled code of the meadow sample, written with the game-code kit:
// one script file whose top-level body runs as the game's global
// initialisation, and the events of its two objects. A lantern logs its
// Create and Room Start events; a firefly is a lantern (its child object)
// with a Create event of its own, so it runs the lantern's Room Start. The
// data file names these units by code index: index i is record i here. Its
// code list holds a stand-in for each record, so that the bytecode units it
// adds take the indices after them.

#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "game/kit/Kit.h"

namespace meadow {

namespace {

using namespace kit;

Var object_index{"object_index"};
Var id{"id"};
Builtin show_debug_message{"show_debug_message"};
Builtin object_get_name{"object_get_name"};
Builtin real{"real"};

// "<object> <id> <what>", the object being self's own.
void LogEvent(const ConstString& what)
{
    show_debug_message("{0} {1} {2}"_s, object_get_name(object_index), real(id), what);
}

} // namespace

Value GlobalScript_scr_main(Args)
{
    return Value();
}

void Object_obj_lantern_Create_0()
{
    LogEvent("lights up"_s);
}

void Object_obj_lantern_Other_4()
{
    LogEvent("glows at room start"_s);
}

void Object_obj_firefly_Create_0()
{
    LogEvent("takes flight"_s);
}

} // namespace meadow

// ---- the table, as lh_gamecode writes it for a code manifest ------------------------------

FunctionRefInfo qvl_GlobalScript_scr_main_ref{"qvl_GlobalScript_scr_main", 100000};
FunctionRefInfo qvl_Object_obj_lantern_Create_0_ref{"qvl_Object_obj_lantern_Create_0", 100001};
FunctionRefInfo qvl_Object_obj_lantern_Other_4_ref{"qvl_Object_obj_lantern_Other_4", 100002};
FunctionRefInfo qvl_Object_obj_firefly_Create_0_ref{"qvl_Object_obj_firefly_Create_0", 100003};

RValue* qvl_GlobalScript_scr_main(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return kit::RunGlobalScript("qvl_GlobalScript_scr_main", &qvl_GlobalScript_scr_main_ref, self, other, result,
                                argc, args, nullptr, 0, &meadow::GlobalScript_scr_main);
}

void qvl_Object_obj_lantern_Create_0(CInstance* self, CInstance* other)
{
    kit::RunEvent("qvl_Object_obj_lantern_Create_0", self, other, &meadow::Object_obj_lantern_Create_0);
}

void qvl_Object_obj_lantern_Other_4(CInstance* self, CInstance* other)
{
    kit::RunEvent("qvl_Object_obj_lantern_Other_4", self, other, &meadow::Object_obj_lantern_Other_4);
}

void qvl_Object_obj_firefly_Create_0(CInstance* self, CInstance* other)
{
    kit::RunEvent("qvl_Object_obj_firefly_Create_0", self, other, &meadow::Object_obj_firefly_Create_0);
}

namespace {

// Event-style units sit in the script-style slot of the table.
CompiledScriptFunction AsTableEntry(CompiledEventFunction function)
{
    return reinterpret_cast<CompiledScriptFunction>(reinterpret_cast<void (*)()>(function));
}

CompiledFunction Table[] = {
    {"qvl_GlobalScript_scr_main", &qvl_GlobalScript_scr_main, &qvl_GlobalScript_scr_main_ref},
    {"qvl_Object_obj_lantern_Create_0", AsTableEntry(&qvl_Object_obj_lantern_Create_0),
     &qvl_Object_obj_lantern_Create_0_ref},
    {"qvl_Object_obj_lantern_Other_4", AsTableEntry(&qvl_Object_obj_lantern_Other_4),
     &qvl_Object_obj_lantern_Other_4_ref},
    {"qvl_Object_obj_firefly_Create_0", AsTableEntry(&qvl_Object_obj_firefly_Create_0),
     &qvl_Object_obj_firefly_Create_0_ref},
};

} // namespace

int CompiledGameInfo_Init(CompiledGameInfo* info)
{
    info->embeddedData = nullptr;
    info->embeddedDataSize = 0;
    info->globalVariableCount = 0;
    info->variableCount = kit::References_VariableCount();
    info->compiledFunctionCount = static_cast<int32_t>(sizeof(Table) / sizeof(Table[0]));
    info->variableRefs = kit::References_VariableList();
    info->functionRefs = kit::References_FunctionList();
    info->compiledFunctions = Table;
    info->stackTraceHead = &StackTraceHead;
    return 0;
}
