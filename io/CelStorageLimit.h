#pragma once
// The most one sprite's cels may take: 4 GiB, and 2^31 - 1 cels. Commands that make room for
// many cels at once check it before asking for the memory, so an absurd size never depends on
// the allocator's answer (a sanitizer or an overcommitting system would not say no in time).

#include "io/IoResult.h"

#include <cstdint>

constexpr std::uint64_t kMaxCelStorageBytes = std::uint64_t{4} << 30;

// Done when cels cels of celBytes bytes each stay within the limit; otherwise NoMemory ("There
// is not enough memory for 3000000 cels: a sprite may take at most 4 GiB.").
TIoResult CheckCelStorage(std::int64_t cels, std::int32_t celBytes);
