// The date built-ins over the C library's calendar: day numbers in, the
// active zone's fields out. And get_timer, the engine clock as scripts read it.

#include "engine/Files/Function/Date_Functions.h"

#include <locale.h>

#include <cmath>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/IO/IO_RawRecord.h"
#include "engine/Files/Run/GameClock.h"

namespace {

// Day number of 1 January 1970.
constexpr double kUnixEpochDay = 25569.0;
constexpr double kSecondsPerDay = 86400.0;
// date_current_datetime adds half a second so that the day number, read
// back, never falls below the whole second it stands for. Day numbers made
// without it (from whole seconds, or by arithmetic) can lie a rounding error
// below; within this tolerance they still count as that second.
constexpr double kSecondTolerance = 0.001;
// Beyond this many seconds from 1970 the year no longer fits the calendar
// fields (about 31 million years); such dates, and NaN, are invalid.
constexpr double kLargestSeconds = 1e15;
// While a run is recorded or played back its date starts at midnight UTC of
// 1 January 2000 and moves with the game clock, so that what the game seeds
// or shows from the date is the same in every playback.
constexpr int64_t kRecordedRunStartSeconds = 946684800;

int32_t g_Zone = kDateZone_Local;

bool BreakDownTime(std::time_t t, std::tm* out)
{
    return (g_Zone == kDateZone_Utc ? gmtime_r(&t, out) : localtime_r(&t, out)) != nullptr;
}

// The fields of a day number in the active zone; false for an invalid date.
bool BreakDownDay(double day, std::tm* out)
{
    const double seconds = (day - kUnixEpochDay) * kSecondsPerDay;
    if (!(seconds > -kLargestSeconds && seconds < kLargestSeconds)) return false;
    return BreakDownTime(static_cast<std::time_t>(std::floor(seconds + kSecondTolerance)), out);
}

// Fields of invalid dates read -1, which no valid field has.
template <int (*Field)(const std::tm&)>
void F_DateGet(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    std::tm fields{};
    result.InitReal(BreakDownDay(Arg_GetReal(args, 0), &fields) ? Field(fields) : -1.0);
}

int Year(const std::tm& t) { return t.tm_year + 1900; }
int Month(const std::tm& t) { return t.tm_mon + 1; }
int Day(const std::tm& t) { return t.tm_mday; }
int Hour(const std::tm& t) { return t.tm_hour; }
int Minute(const std::tm& t) { return t.tm_min; }
// Wall-clock seconds since midnight of 1 January.
int SecondOfYear(const std::tm& t) { return ((t.tm_yday * 24 + t.tm_hour) * 60 + t.tm_min) * 60 + t.tm_sec; }

void F_DateCurrentDatetime(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    if (!Arg_CheckCount(argc, 0, 0)) return;
    const auto now = IO_RawRecord_IsActive()
                         ? static_cast<double>(kRecordedRunStartSeconds + GameClock_Now() / 1000000)
                         : static_cast<double>(std::time(nullptr));
    result.InitReal((now + 0.5) / kSecondsPerDay + kUnixEpochDay);
}

// Whole microseconds since start-up, from the clock current_time reads too,
// so that the two always tell the same time.
void F_GetTimer(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    if (!Arg_CheckCount(argc, 0, 0)) return;
    result.InitReal(static_cast<double>(GameClock_Now()));
}

// "%c" of the "C" locale, whatever the process locale: logs and traces that
// carry it must read the same on every machine.
void F_DateDatetimeString(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::tm fields{};
    char text[128];
    if (!BreakDownDay(Arg_GetReal(args, 0), &fields) || strftime_l(text, sizeof text, "%c", &fields, cLocale) == 0) {
        RValue_MakeString(&result, "invalid time");
        return;
    }
    RValue_MakeString(&result, text);
}

// Zones other than local and UTC are ignored.
void F_DateSetTimezone(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    Date_SetTimezone(Arg_GetInt32(args, 0));
}

} // namespace

void Date_SetTimezone(int32_t zone)
{
    if (zone == kDateZone_Local || zone == kDateZone_Utc) g_Zone = zone;
}

int32_t Date_GetTimezone()
{
    return g_Zone;
}

std::tm Date_Now()
{
    std::tm fields{};
    BreakDownTime(std::time(nullptr), &fields);
    return fields;
}

void DateFunctions_Register()
{
    Function_Add("date_current_datetime", F_DateCurrentDatetime, 0, true);
    Function_Add("date_datetime_string", F_DateDatetimeString, 1, true);
    Function_Add("date_get_year", F_DateGet<Year>, 1, true);
    Function_Add("date_get_month", F_DateGet<Month>, 1, true);
    Function_Add("date_get_day", F_DateGet<Day>, 1, true);
    Function_Add("date_get_hour", F_DateGet<Hour>, 1, true);
    Function_Add("date_get_minute", F_DateGet<Minute>, 1, true);
    Function_Add("date_get_second_of_year", F_DateGet<SecondOfYear>, 1, true);
    Function_Add("date_set_timezone", F_DateSetTimezone, 1, true);
    Function_Add("get_timer", F_GetTimer, 0, true);
}
