#pragma once
// Reading palette text the way the C library's formatted input reads a text stream: numbers in
// the form of "%d" and lines read into a fixed-size buffer. CRLF counts as one line end, as it
// does in the text mode of the system such files come from.

#include "document/Spritedata.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class TPaletteTextReader {
 public:
  explicit TPaletteTextReader(std::span<const std::uint8_t> text) : next_(text.data()), end_(text.data() + text.size()) {}

  // Reads like a line read into a buffer of maxChars + 1 bytes: up to maxChars characters, stopping
  // after a line end. False when nothing was left to read.
  bool SkipLinePiece(std::size_t maxChars);

  // Reads a whole line and returns it without its line end; empty at the end of the text.
  std::string_view ReadLine();

  // Reads one number as "%d" does: white space, an optional sign, then at least one digit.
  // Gives the low 8 bits of the number's value, which cannot overflow however long it is.
  // False when no number stands there.
  bool ReadNumber(std::uint8_t& lowBits);

  // Three numbers: red, green, blue. False unless all three were read.
  bool ReadColor(TPaletteColor& color);

  bool AtEnd() const { return next_ == end_; }

 private:
  // The next character with CRLF folded into '\n', or -1 at the end.
  int Peek() const;
  void Advance();

  const std::uint8_t* next_;
  const std::uint8_t* end_;
};
