/*
 * Holds the single shared record of a failed array access: a second failure overwrites the first,
 * and clearing restores the start state.
 */
#include "engine/Files/Code/Value/ArrayIndexError.h"

ArrayIndexErrorState ArrayIndexError = {0, 0, 0, 0, -1};

void ArrayIndexError_Set(int32_t index, int32_t length)
{
    ArrayIndexError.pending = 1;
    ArrayIndexError.index = index;
    ArrayIndexError.secondIndex = 0;
    ArrayIndexError.length = length;
    ArrayIndexError.secondBound = -1;
}

void ArrayIndexError_Clear()
{
    ArrayIndexError = {0, 0, 0, 0, -1};
}
