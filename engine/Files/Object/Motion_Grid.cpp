#include "engine/Files/Object/Motion_Grid.h"

#include "engine/Files/Code/Error/RuntimeError.h"

void MPGrid_FromDsGrid(int32_t, int32_t, RValue*)
{
    // No motion grid can have been made yet, so the destination never exists.
    ReportRuntimeError("ds_grid_to_mp_grid :: Invalid source or destination grid");
}
