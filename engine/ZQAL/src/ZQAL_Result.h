#pragma once
// Result codes of the audio library's interface. 0 and 8 count as success.

#include <cstdint>

enum ZQAL_Result : int32_t {
    ZQAL_RESULT_OK = 0,
    ZQAL_RESULT_FAILED = 1,
    ZQAL_RESULT_UNINITIALISED = 2,
    ZQAL_RESULT_NULL_PARAMETER = 3,
    ZQAL_RESULT_INVALID_OPERATION = 4,
    ZQAL_RESULT_INVALID_INDEX = 5,
    ZQAL_RESULT_INVALID_VOICE = 6,
    ZQAL_RESULT_INVALID_VALUE = 7,
    ZQAL_RESULT_NO_DATA = 8,
};
