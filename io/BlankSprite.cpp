/*
 * Builds a new sprite of the given size, depth and number of blank cels into a fresh object,
 * replacing the caller's pointer only when every step succeeds. The TSpriteUnit constructor
 * rejects sizes and depths by throwing invalid_argument, which becomes BadRequest. CheckCelStorage
 * caps the total before any cel memory is asked for, and a failed allocation becomes NoMemory.
 */
#include "io/BlankSprite.h"

#include "io/CelStorageLimit.h"

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

TIoResult MakeBlankSprite(std::int32_t width, std::int32_t height, std::int32_t depth,
                          std::int32_t cels, std::unique_ptr<TSpriteUnit>& sprite) {
  // Zero or negative counts are refused before any sprite is built.
  if (cels < 1) return TIoResult::Failed(TIoCode::BadRequest, "A sprite needs at least one cel.");
  try {
    auto made = std::make_unique<TSpriteUnit>(width, height, depth);
    // The limit is checked before assign, so a huge count is refused by the rule rather than left
    // to the allocator.
    if (TIoResult fits = CheckCelStorage(cels, made->FCelBytes); !fits) return fits;
    // Every cel blank, in the one block the document keeps them in.
    made->FCels.assign(static_cast<std::size_t>(cels) * static_cast<std::size_t>(made->FCelBytes), 0);
    made->FCurrent = 0;
    // The caller's pointer changes only here; every earlier return or catch leaves it untouched.
    sprite = std::move(made);
    return TIoResult::Done();
  } catch (const std::invalid_argument&) {
    return TIoResult::Failed(TIoCode::BadRequest, "A sprite cannot be " + std::to_string(width) +
                                                      " x " + std::to_string(height) + " pixels at " +
                                                      std::to_string(depth) + " bits.");
  } catch (const std::bad_alloc&) {
    return TIoResult::Failed(TIoCode::NoMemory, "There is not enough memory for " +
                                                    std::to_string(cels) + " cels.");
  }
}
