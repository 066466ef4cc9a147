/*
 * Refuses, with NoMemory, a cel count above 2147483647 or a total above kMaxCelStorageBytes. The
 * total is multiplied in unsigned 64 bits.
 */
#include "io/CelStorageLimit.h"

#include <limits>
#include <string>

TIoResult CheckCelStorage(std::int64_t cels, std::int32_t celBytes) {
  const std::string tooMany = "There is not enough memory for " + std::to_string(cels) + " cels: ";
  if (cels > std::numeric_limits<std::int32_t>::max())
    return TIoResult::Failed(TIoCode::NoMemory, tooMany + "a sprite holds at most 2147483647 cels.");
  // For example, 3000000 cels of 2048 bytes make 6144000000 bytes, which is more than 4294967296
  // and is refused.
  if (static_cast<std::uint64_t>(cels) * static_cast<std::uint64_t>(celBytes) > kMaxCelStorageBytes)
    return TIoResult::Failed(TIoCode::NoMemory, tooMany + "a sprite may take at most 4 GiB.");
  return TIoResult::Done();
}
