#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Function/Date_Functions.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "tests/engine/Files/Function/builtin_test_support.h"

namespace {

using BuiltinTest::Value;

// Every test runs in a fixed zone five and a half hours east of UTC (no
// daylight saving), so local fields are the same on every machine; the
// process's own zone comes back afterwards.
class DateFunctionsTest : public BuiltinTest::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        const char* zone = std::getenv("TZ");
        hadZone_ = zone != nullptr;
        if (hadZone_) savedZone_ = zone;
        setenv("TZ", "IST-5:30", 1);
        tzset();
        Date_SetTimezone(kDateZone_Local);
    }
    void TearDown() override
    {
        Date_SetTimezone(kDateZone_Local);
        if (hadZone_) {
            setenv("TZ", savedZone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        Fixture::TearDown();
    }

    bool hadZone_ = false;
    std::string savedZone_;
};

struct DateCase {
    double day;
    // UTC, then the +5:30 zone: year, month, day, hour, minute, second of year, "%c".
    int utc[6];
    const char* utcText;
    int local[6];
    const char* localText;
};

// Broken down by Python's datetime (timezone.utc and a +5:30 timezone).
const DateCase kDates[] = {
    {45000.75, {2023, 3, 15, 18, 0, 6372000}, "Wed Mar 15 18:00:00 2023",
     {2023, 3, 15, 23, 30, 6391800}, "Wed Mar 15 23:30:00 2023"},
    // Made from whole seconds without the half second: the day number lies a
    // rounding error below 00:00:01 and still means it.
    {25569.0 + 1.0 / 86400.0, {1970, 1, 1, 0, 0, 1}, "Thu Jan  1 00:00:01 1970",
     {1970, 1, 1, 5, 30, 19801}, "Thu Jan  1 05:30:01 1970"},
    {25569.0 + 86399.0 / 86400.0, {1970, 1, 1, 23, 59, 86399}, "Thu Jan  1 23:59:59 1970",
     {1970, 1, 2, 5, 29, 106199}, "Fri Jan  2 05:29:59 1970"},
    {12345.678, {1933, 10, 18, 16, 16, 25114579}, "Wed Oct 18 16:16:19 1933",
     {1933, 10, 18, 21, 46, 25134379}, "Wed Oct 18 21:46:19 1933"},
    {73050.999999, {2099, 12, 31, 23, 59, 31535999}, "Thu Dec 31 23:59:59 2099",
     {2100, 1, 1, 5, 29, 19799}, "Fri Jan  1 05:29:59 2100"},
};

const char* const kFields[] = {"date_get_year",   "date_get_month",  "date_get_day",
                               "date_get_hour",   "date_get_minute", "date_get_second_of_year"};

TEST_F(DateFunctionsTest, FieldsMatchPythonInUtcAndInAFixedZone)
{
    for (const DateCase& c : kDates) {
        for (int zone : {kDateZone_Utc, kDateZone_Local}) {
            Call("date_set_timezone", {zone});
            const int* expected = zone == kDateZone_Utc ? c.utc : c.local;
            for (int f = 0; f < 6; ++f) {
                EXPECT_EQ(Number(kFields[f], {c.day}), expected[f]) << kFields[f] << "(" << c.day << ") zone " << zone;
            }
            EXPECT_EQ(Text("date_datetime_string", {c.day}), zone == kDateZone_Utc ? c.utcText : c.localText);
        }
    }
}

TEST_F(DateFunctionsTest, InvalidDaysGiveInvalidTimeAndNoField)
{
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
        EXPECT_EQ(Text("date_datetime_string", {bad}), "invalid time");
        EXPECT_EQ(Number("date_get_year", {bad}), -1);
    }
}

TEST_F(DateFunctionsTest, CurrentDatetimeIsTheUtcInstantPlusHalfASecond)
{
    const double before = static_cast<double>(std::time(nullptr));
    const double day = Number("date_current_datetime");
    const double after = static_cast<double>(std::time(nullptr));
    const double seconds = (day - 25569.0) * 86400.0;
    EXPECT_GE(seconds, before + 0.5 - 0.001);
    EXPECT_LE(seconds, after + 0.5 + 0.001);
    // The zone changes the breakdown, never the instant.
    Call("date_set_timezone", {kDateZone_Utc});
    const double utcDay = Number("date_current_datetime");
    EXPECT_LE(std::fabs(utcDay - day) * 86400.0, after - before + 2.0);
}

// The current_* variables read Date_Now, so they follow date_set_timezone.
TEST_F(DateFunctionsTest, CurrentVariablesFollowTheZone)
{
    Variable_BuiltIn_Init();
    auto variable = [](const char* name) {
        RValue out = RuntimeTest::Undefined();
        EXPECT_TRUE(GetBuiltinVariable(nullptr, Variable_BuiltIn_Find(name), ARRAY_INDEX_WHOLE_VALUE, &out));
        return out.val;
    };
    auto fieldsNow = [](bool utc) {
        const std::time_t now = std::time(nullptr);
        std::tm t{};
        if (utc) {
            gmtime_r(&now, &t);
        } else {
            localtime_r(&now, &t);
        }
        return t;
    };
    for (int zone : {kDateZone_Utc, kDateZone_Local}) {
        Call("date_set_timezone", {zone});
        // Read between two clock readings: a minute may turn over in between.
        const std::tm first = fieldsNow(zone == kDateZone_Utc);
        const double hour = variable("current_hour");
        const double minute = variable("current_minute");
        const double year = variable("current_year");
        const std::tm last = fieldsNow(zone == kDateZone_Utc);
        EXPECT_TRUE(hour == first.tm_hour || hour == last.tm_hour) << zone;
        EXPECT_TRUE(minute == first.tm_min || minute == last.tm_min) << zone;
        EXPECT_TRUE(year == first.tm_year + 1900 || year == last.tm_year + 1900) << zone;
    }
    Variable_BuiltIn_Free();
}

// get_timer and current_time read one clock: whole microseconds beside
// whole milliseconds of the same instant.
TEST_F(DateFunctionsTest, GetTimerCountsWholeMicrosecondsOfTheEngineClock)
{
    Variable_BuiltIn_Init();
    auto currentTime = [] {
        RValue out = RuntimeTest::Undefined();
        EXPECT_TRUE(GetBuiltinVariable(nullptr, Variable_BuiltIn_Find("current_time"), ARRAY_INDEX_WHOLE_VALUE, &out));
        return out.val;
    };
    const int64_t before = Timing_GetMicroseconds();
    const double millis = currentTime();
    const double first = Number("get_timer");
    const int64_t after = Timing_GetMicroseconds();
    EXPECT_EQ(first, std::floor(first));
    EXPECT_GE(first, static_cast<double>(before));
    EXPECT_LE(first, static_cast<double>(after));
    EXPECT_GE(first, millis * 1000.0) << "read after current_time, from the same clock";
    EXPECT_LT(first - millis * 1000.0, 1000.0 + static_cast<double>(after - before));

    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(Number("get_timer") - first, 20000.0);
    Variable_BuiltIn_Free();
}

TEST_F(DateFunctionsTest, OnlyLocalAndUtcAreZones)
{
    Call("date_set_timezone", {kDateZone_Utc});
    Call("date_set_timezone", {7});
    EXPECT_EQ(Date_GetTimezone(), kDateZone_Utc);
}

} // namespace
