/*
 * One flag, off at the start, decides whether Physics_Refuse raises its condition as an error
 * before it returns false.
 */
#include "engine/Files/Physics/PhysicsAssert.h"

#include "engine/Files/Code/Error/RuntimeError.h"

namespace {

bool Reporting = false;

} // namespace

void Physics_SetAssertReporting(bool on)
{
    Reporting = on;
}

bool Physics_AssertReporting()
{
    return Reporting;
}

bool Physics_Refuse(const char* condition)
{
    if (Reporting) ReportRuntimeErrorText(condition);
    return false;
}
