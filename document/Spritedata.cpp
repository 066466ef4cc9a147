/*
 * Implements the in-memory sprite. The constructor checks size and depth and derives the byte size
 * of one cel, and all cels then sit back to back in one byte store, cel i at i * FCelBytes. AddCel
 * and InsertCel both go through PlaceCel, which checks the block size and copies the bytes in,
 * even when the block lies inside the store itself. DeleteCel, GetCel and CelCount rely on that
 * layout. The file also defines the globals that name the current sprite file.
 */
#include "document/Spritedata.h"

#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

std::string SpritePath;
std::string SpriteName;
const std::string ProductTitle = "Quillmoor Celwright 95";

std::int32_t CelBytesPerPixel(std::int32_t depth) {
  switch (depth) {
    case 8: return 1;
    case 16: return 2;
    case 24: return 3;
    case 32: return 3;
    default: return 0;
  }
}

TSpriteUnit::TSpriteUnit(std::int32_t width, std::int32_t height, std::int32_t depth)
    : FWidth(width), FHeight(height), FDepth(depth), FPixelCount(0), FCelBytes(0) {
  const std::int32_t bytesPerPixel = CelBytesPerPixel(depth);
  if (bytesPerPixel == 0) throw std::invalid_argument("sprite depth must be 8, 16, 24 or 32");
  if (width < 1 || height < 1) throw std::invalid_argument("sprite width and height must be at least 1");
  // Widened to 64 bits so the product cannot overflow: a 65536 x 65536 sprite gives 2^32 pixels,
  // which is above the 32-bit limit and throws.
  const std::int64_t pixels = std::int64_t{width} * height;
  if (pixels > std::numeric_limits<std::int32_t>::max() ||
      pixels * bytesPerPixel > std::numeric_limits<std::int32_t>::max())
    throw std::invalid_argument("sprite cel is too large");
  FPixelCount = static_cast<std::int32_t>(pixels);
  FCelBytes = static_cast<std::int32_t>(pixels * bytesPerPixel);
}

TCelBlock TSpriteUnit::NewCelBlock() const { return TCelBlock(static_cast<std::size_t>(FCelBytes), 0); }

void TSpriteUnit::CheckBlockSize(std::span<const std::uint8_t> block) const {
  if (block.size() != static_cast<std::size_t>(FCelBytes))
    throw std::invalid_argument("cel block size does not match the sprite");
}

void TSpriteUnit::PlaceCel(std::size_t index, std::span<const std::uint8_t> block) {
  CheckBlockSize(block);
  // CelCount returns a 32-bit count, so the store stops one cel short of overflowing it.
  if (CelCount() == std::numeric_limits<std::int32_t>::max()) throw std::length_error("too many cels");
  // Once CheckBlockSize has passed, block.size() equals FCelBytes, so this is the cel's byte
  // offset; an index equal to CelCount appends.
  const auto at = FCels.begin() + static_cast<std::ptrdiff_t>(index * block.size());
  // std::less gives a total order even over unrelated pointers, where a plain < between them is
  // unspecified.
  const std::less<const std::uint8_t*> before;
  if (!before(block.data(), FCels.data()) && before(block.data(), FCels.data() + FCels.size())) {
    // A copy of one of our own cels: growing the storage would move the source away.
    const TCelBlock copy(block.begin(), block.end());
    FCels.insert(at, copy.begin(), copy.end());
  } else {
    FCels.insert(at, block.begin(), block.end());
  }
}

std::int32_t TSpriteUnit::AddCel(std::span<const std::uint8_t> block) {
  PlaceCel(static_cast<std::size_t>(CelCount()), block);
  // With 3 cels, AddCel makes 4 and sets FCurrent to 3.
  FCurrent = CelCount() - 1;
  return FCurrent;
}

void TSpriteUnit::InsertCel(std::span<const std::uint8_t> block) {
  // FCurrent may equal CelCount, which inserts after the last cel.
  if (FCurrent < 0 || FCurrent > CelCount()) throw std::out_of_range("cel index out of range");
  PlaceCel(static_cast<std::size_t>(FCurrent), block);
}

void TSpriteUnit::DeleteCel(std::int32_t index) {
  // The only cel is kept and the index is not checked.
  if (CelCount() == 1) return;
  if (index < 0 || index >= CelCount()) throw std::out_of_range("cel index out of range");
  const auto first = FCels.begin() + static_cast<std::ptrdiff_t>(index) * FCelBytes;
  FCels.erase(first, first + FCelBytes);
  // If the last of 3 cels is deleted with FCurrent at 2, FCurrent becomes 1. Deleting a cel before
  // FCurrent does not move FCurrent.
  if (FCurrent > CelCount() - 1) FCurrent = CelCount() - 1;
}

void TSpriteUnit::FreeCels() {
  FCels.clear();
  // Asks the vector to give back its capacity as well as its contents.
  FCels.shrink_to_fit();
}

std::uint8_t* TSpriteUnit::CurrentCel() { return GetCel(FCurrent); }

std::uint8_t* TSpriteUnit::GetCel(std::int32_t index) {
  // Forwards to the const version, so the range check lives in one place.
  return const_cast<std::uint8_t*>(std::as_const(*this).GetCel(index));
}

const std::uint8_t* TSpriteUnit::GetCel(std::int32_t index) const {
  if (index < 0 || index >= CelCount()) throw std::out_of_range("cel index out of range");
  return FCels.data() + static_cast<std::size_t>(index) * static_cast<std::size_t>(FCelBytes);
}

std::int32_t TSpriteUnit::CelCount() const {
  // The count comes from the store's size; FCelBytes cannot be 0 after the constructor.
  return static_cast<std::int32_t>(FCels.size() / static_cast<std::size_t>(FCelBytes));
}
