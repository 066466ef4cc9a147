#include "raster/ActiveBufferGuard.h"

#include "raster/raster.h"

TActiveBufferGuard::TActiveBufferGuard() : FPrevious(ras_get_active_buffer()) {}

TActiveBufferGuard::TActiveBufferGuard(int32_t handle) : FPrevious(ras_get_active_buffer())
{
    ras_open_buffer(handle);
}

TActiveBufferGuard::~TActiveBufferGuard()
{
    // A failed open keeps whatever is active now, which may be a buffer about to be freed.
    if (FPrevious < 0 || ras_open_buffer(FPrevious) != 0)
        ras_close_buffer();
}

void ReleaseBuffer(int32_t handle)
{
    if (handle >= 0 && handle == ras_get_active_buffer())
        ras_close_buffer();
    ras_free_buffer(handle);
}
