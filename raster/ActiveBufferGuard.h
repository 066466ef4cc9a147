#pragma once
// Borrowing the engine's active buffer: code that draws into a buffer of its own (a temporary
// picture, a dialog's preview) makes it active through a guard, and the buffer that was active
// before comes back on every way out, an exception included.

#include <cstdint>

class TActiveBufferGuard {
public:
    // Remembers the active buffer (or that none is active) without changing it.
    TActiveBufferGuard();
    // Remembers the active buffer, then makes handle active. A handle the engine refuses (outside
    // 0..31 or a free slot) leaves the active buffer as it was.
    explicit TActiveBufferGuard(int32_t handle);
    // Makes the remembered buffer active again. When none was active, or the remembered buffer has
    // been freed meanwhile, no buffer is active afterwards.
    ~TActiveBufferGuard();
    TActiveBufferGuard(const TActiveBufferGuard&) = delete;
    TActiveBufferGuard& operator=(const TActiveBufferGuard&) = delete;

private:
    int32_t FPrevious;
};

// Frees the buffer even when it is the active one (the engine's ras_free_buffer ignores the active
// buffer); no buffer is active afterwards in that case. Handles outside 0..31 and free slots are
// ignored, as ras_free_buffer does.
void ReleaseBuffer(int32_t handle);
