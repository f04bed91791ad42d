#pragma once
// The date built-ins ("Misc.." group), get_timer, and the engine's current date.
//
// A date value is a real day number: days since 30 December 1899, the time
// of day as the fraction. date_current_datetime gives the UTC instant, so
// day numbers convert to Unix time without a zone; the date_get_* built-ins,
// date_datetime_string and Date_Now break dates down in the active zone,
// local unless date_set_timezone asked for UTC.

#include <cstdint>
#include <ctime>

// date_set_timezone's zones.
constexpr int32_t kDateZone_Local = 0;
constexpr int32_t kDateZone_Utc = 1;

void Date_SetTimezone(int32_t zone);
int32_t Date_GetTimezone();

// The current date and time broken down in the active zone (seconds,
// minutes, hours, day of month, month 0..11, years since 1900, weekday 0..6
// from Sunday); read by the current_* variables.
std::tm Date_Now();

// Registers date_current_datetime ... date_set_timezone, then get_timer
// (microseconds since start-up), with Function_Add.
void DateFunctions_Register();
