#include "io/BlankSprite.h"

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint64_t kMaxBlankSpriteBytes = std::uint64_t{4} << 30;

}  // namespace

TIoResult MakeBlankSprite(std::int32_t width, std::int32_t height, std::int32_t depth,
                          std::int32_t cels, std::unique_ptr<TSpriteUnit>& sprite) {
  if (cels < 1) return TIoResult::Failed(TIoCode::BadRequest, "A sprite needs at least one cel.");
  try {
    auto made = std::make_unique<TSpriteUnit>(width, height, depth);
    // Refused before asking for the memory: an absurd count must not depend on the allocator's
    // answer (a sanitizer or an overcommitting system would not say no in time).
    if (static_cast<std::uint64_t>(cels) * static_cast<std::uint64_t>(made->FCelBytes) > kMaxBlankSpriteBytes)
      return TIoResult::Failed(TIoCode::NoMemory, "There is not enough memory for " + std::to_string(cels) +
                                                      " cels: a sprite may take at most 4 GiB.");
    // One allocation for every cel: the document keeps them in one block.
    made->FCels.reserve(static_cast<std::size_t>(cels) * static_cast<std::size_t>(made->FCelBytes));
    const TCelBlock blank = made->NewCelBlock();
    for (std::int32_t i = 0; i < cels; ++i) made->AddCel(blank);
    made->FCurrent = 0;
    sprite = std::move(made);
    return TIoResult::Done();
  } catch (const std::invalid_argument&) {
    return TIoResult::Failed(TIoCode::BadRequest, "A sprite cannot be " + std::to_string(width) +
                                                      " x " + std::to_string(height) + " pixels at " +
                                                      std::to_string(depth) + " bits.");
  } catch (const std::bad_alloc&) {
    return TIoResult::Failed(TIoCode::NoMemory, "There is not enough memory for " +
                                                    std::to_string(cels) + " cels.");
  } catch (const std::length_error&) {
    return TIoResult::Failed(TIoCode::NoMemory, "There is not enough memory for " +
                                                    std::to_string(cels) + " cels.");
  }
}
