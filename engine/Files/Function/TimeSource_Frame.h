#pragma once
// The time sources' tick, a stage of the step between the timelines and the
// alarms. No time source exists yet. Main thread only.

void TimeSource_Tick();
