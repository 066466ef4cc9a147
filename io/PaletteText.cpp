/*
 * Reads palette text over a byte span through two pointers. Peek and Advance fold CRLF into one
 * '\n', and both SkipLinePiece and ReadNumber step through them; ReadLine instead scans the raw
 * bytes for '\n' and trims a trailing '\r'.
 */
#include "io/PaletteText.h"

namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

int TPaletteTextReader::Peek() const {
  if (next_ == end_) return -1;
  // A lone '\r' is returned as itself.
  if (next_[0] == '\r' && end_ - next_ >= 2 && next_[1] == '\n') return '\n';
  return next_[0];
}

void TPaletteTextReader::Advance() {
  // A folded CRLF consumes two bytes.
  next_ += Peek() == '\n' && next_[0] == '\r' ? 2 : 1;
}

bool TPaletteTextReader::SkipLinePiece(std::size_t maxChars) {
  if (AtEnd()) return false;
  // With maxChars 29, a 40-character line takes two calls: the first consumes 29 characters, the
  // second the other 11 and the line end.
  for (std::size_t taken = 0; taken < maxChars && !AtEnd(); ++taken) {
    const int c = Peek();
    Advance();
    if (c == '\n') break;
  }
  return true;
}

std::string_view TPaletteTextReader::ReadLine() {
  const std::uint8_t* start = next_;
  while (!AtEnd() && *next_ != '\n') ++next_;
  std::size_t length = static_cast<std::size_t>(next_ - start);
  if (!AtEnd()) ++next_;
  // Removes the CR of a CRLF line end.
  if (length > 0 && start[length - 1] == '\r') --length;
  return {reinterpret_cast<const char*>(start), length};
}

bool TPaletteTextReader::ReadNumber(std::uint8_t& lowBits) {
  while (IsSpace(Peek())) Advance();
  bool negative = false;
  if (Peek() == '+' || Peek() == '-') {
    negative = Peek() == '-';
    Advance();
  }
  if (!IsDigit(Peek())) return false;
  // Arithmetic modulo 256 gives exactly the low 8 bits of the whole number.
  unsigned value = 0;
  while (IsDigit(Peek())) {
    // Reading "300" gives 3, then 30, then 300 & 0xFF = 44.
    value = (value * 10 + static_cast<unsigned>(Peek() - '0')) & 0xFF;
    Advance();
  }
  // "-1" gives 255, the two's-complement low byte.
  lowBits = static_cast<std::uint8_t>(negative ? (256 - value) & 0xFF : value);
  return true;
}

bool TPaletteTextReader::ReadColor(TPaletteColor& color) {
  return ReadNumber(color.Red) && ReadNumber(color.Green) && ReadNumber(color.Blue);
}
