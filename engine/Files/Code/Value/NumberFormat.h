#pragma once
// The script-language text of a number: the fewest decimal digits that read
// back to exactly the same double, laid out the way script code prints
// numbers. Always the "C" form (a '.' decimal point), whatever the locale.

#include <cstddef>
#include <cstdint>

// Writes the text of x into buffer and NUL-terminates it. precision 0 asks
// for the shortest digits that read back to x; a precision above 0 for that
// many significant digits, correctly rounded (trailing zeros dropped). With
// d the digits, k their count and the value 0.d x 10^e:
//   e < -5 or e > k + 20   exponential: "1e+21", "1.5e-7" (exponent without
//                          leading zeros);
//   0 < e <= k + 20        plain: "123.45", "1500000000000000000000";
//   -5 <= e <= 0           "0.000001".
// A negative number starts with "-". NaN, the infinities and zero give "NaN",
// "Infinity", "-Infinity", "0" and "-0". A negative precision counts as 0.
// Returns the end of the text (where the NUL is), or null, writing nothing,
// when buffer is null, size is below precision + 10, or the text and its NUL
// do not fit.
char* Number_FormatShortest(char* buffer, double x, int32_t precision, size_t size);
