#pragma once
// The time-source built-ins: time_source_create, time_source_start,
// call_later, call_cancel.

void TimeSourceFunctions_Register();
