/*
 * Keeps the recorder's lines and the built-in's saved routine at file scope, because a plain
 * engine callback has no object to reach; so one DebugLines may live at a time.
 */
#include "tests/game/race/DebugLines.h"

#include <gtest/gtest.h>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "game/kit/Kit.h"

namespace race_test {

namespace {

std::vector<std::string> lines;
TRoutine original = nullptr;

void NoteDebug(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc > 0) lines.push_back(kit::Value::Copy(args[0]).Text());
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
}

} // namespace

DebugLines::DebugLines()
{
    int32_t id = -1;
    EXPECT_TRUE(Function_Find("show_debug_message", &id));
    // The original is fetched before the swap; afterwards it would be the recorder itself.
    Function_GetInfo(id, nullptr, &original, nullptr);
    Function_Replace("show_debug_message", &NoteDebug);
    // Cleared here and not in the destructor, so lines stay readable afterwards.
    lines.clear();
}

DebugLines::~DebugLines() { Function_Replace("show_debug_message", original); }

const std::vector<std::string>& DebugLines::Lines() { return lines; }

int DebugLines::Count(const std::string& text)
{
    int n = 0;
    for (const std::string& l : lines) n += l == text ? 1 : 0;
    return n;
}

int DebugLines::CountStarting(const std::string& prefix)
{
    int n = 0;
    for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

} // namespace race_test
