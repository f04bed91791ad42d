#pragma once
// array_sort's sorting: one stable merge sort for every order.
//
// The standard library's sorts are undefined when the order is not a strict
// weak order, and neither a script comparator nor the value comparison (its
// epsilon is not transitive, NaN compares with nothing) promises one. The
// merge sort below only ever permutes: whatever the answers, each element
// ends up exactly once in the array. It sorts positions into a snapshot of
// the elements, so a comparator that throws or changes the array leaves the
// array whole. Main thread only.

#include <cstdint>

struct RValueArray;
class BuiltinCallback;

// Ascending (descending when asked) by the value comparison of script code;
// equal and incomparable elements keep their order. A comparison that
// reports an error (an array against a number, say) leaves the array as it
// was.
void ArraySort_ByValue(RValueArray* array, bool descending);

// By a script comparator called with (a, b): a result below 0 puts a first,
// above 0 b first (the result cut to a 32-bit integer, so -0.5 is "equal";
// NaN is 0 and values beyond the int32 range saturate).
void ArraySort_ByCallback(RValueArray* array, BuiltinCallback& comparator);
