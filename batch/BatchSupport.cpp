/*
 * Turns every failure of a batch command into a thrown TBatchExit that carries an exit code and a
 * one-line message, so commands need no error returns of their own. ParseArgs reads a command line
 * against a command's option table, and the Parse readers turn option text into numbers through
 * ReadDigits. Check and Refused map io results to exit codes 3 and 1. TEngine starts the raster
 * engine and owns its palette for one run. OpenSprite may install a sprite's palette into that
 * engine, and SaveSprite writes with the palette ReadEnginePalette then returns.
 */
#include "batch/BatchSupport.h"

#include "io/EnginePalette.h"
#include "io/NewSpriteSize.h"
#include "io/PictureFormats.h"

#include <charconv>
#include <cstdio>
#include <unistd.h>

namespace {

// An empty command gives the program's own hint; "import" gives "Try 'celwright-batch import
// --help'."
std::string HelpHint(std::string_view command) {
  return command.empty() ? "Try 'celwright-batch --help'."
                         : "Try 'celwright-batch " + std::string(command) + " --help'.";
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Reads digits only into value; false for anything else or a number past maximum.
bool ReadDigits(std::string_view text, std::int64_t maximum, std::int64_t& value) {
  // An empty field, as the width of "x32", is refused here rather than read as zero.
  if (text.empty()) return false;
  // The scan refuses signs, spaces and any suffix before from_chars runs, so "-5", "+5" and
  // "12abc" all fail.
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  std::int64_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // from_chars reports out of range for digits past int64, and the maximum caps the rest:
  // "1000000000" against 999999999 fails.
  if (error != std::errc() || end != text.data() + text.size() || parsed > maximum) return false;
  // value is left untouched on every failure.
  value = parsed;
  return true;
}

}  // namespace

void UsageError(std::string_view command, const std::string& message) {
  // The message and the hint become two lines of one exit message, with exit code 2.
  throw TBatchExit{kExitUsage, message + "\n" + HelpHint(command)};
}

namespace {

// The io reasons put the warning and the cause on two lines, as a message box shows them; a
// line on stderr joins them.
std::string OneLine(std::string text) {
  // Each '\n' becomes ": ", so "Cannot read\nbad header" gives "Cannot read: bad header".
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
    text.replace(at, 1, ": ");
  return text;
}

}  // namespace

void Refused(const std::string& file, const std::string& text) {
  const std::string reason = OneLine(text);
  // When the reason already contains the name FileNameOf gives, the path is not put in front a
  // second time.
  const bool named = reason.find(FileNameOf(file)) != std::string::npos;
  throw TBatchExit{kExitRefused, named ? reason : file + ": " + reason};
}

void Check(const TIoResult& result, const std::string& file) {
  if (result) return;
  // Only WriteFailed gives exit code 3, with the reason alone; every other failing code goes
  // through Refused and exit code 1.
  if (result.Code == TIoCode::WriteFailed) throw TBatchExit{kExitWriteFailed, OneLine(result.Reason)};
  Refused(file, result.Reason);
}

const std::string* TArgs::Value(std::string_view name) const {
  const auto found = Options.find(name);
  // The pointer stays valid while this TArgs lives and Options is not changed; it is null when the
  // option was not given.
  return found == Options.end() ? nullptr : &found->second;
}

TArgs ParseArgs(std::string_view command, const std::vector<std::string>& args,
                const std::vector<TOption>& options, std::size_t positionals) {
  TArgs parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Every word after "--", a lone "-" and any word not starting with '-' is positional.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.Positionals.push_back(arg);
      continue;
    }
    // "--" itself is dropped, not kept as a positional.
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const TOption* option = nullptr;
    // Only exact names match, so "--size=32x32" is an unknown option; a value always comes in the
    // next argument.
    for (const TOption& candidate : options)
      if (arg == candidate.Name) option = &candidate;
    if (option == nullptr) UsageError(command, "unknown option " + Quoted(arg));
    if (parsed.Has(arg)) UsageError(command, "option " + Quoted(arg) + " is given twice");
    std::string value;
    if (option->TakesValue) {
      // The next argument is taken as the value even when it starts with '-': "-o --cels" makes
      // "--cels" the output name.
      if (i + 1 == args.size()) UsageError(command, "option " + Quoted(arg) + " needs a value");
      value = args[++i];
    }
    // A flag stores an empty string, so only Has tells whether it was given.
    parsed.Options.emplace(arg, std::move(value));
  }
  // The count of positionals must be exact; the first extra one is named in the message.
  if (parsed.Positionals.size() < positionals)
    UsageError(command, "missing file name");
  if (parsed.Positionals.size() > positionals)
    UsageError(command, "unexpected argument " + Quoted(parsed.Positionals[positionals]));
  return parsed;
}

std::int64_t ParseWholeNumber(std::string_view command, std::string_view option,
                              std::string_view text, std::int64_t minimum, std::int64_t maximum) {
  std::int64_t value = 0;
  // Both faults share one message with the range, e.g. "--cels: '0' is not a whole number from 1
  // to 2147483647".
  if (!ReadDigits(text, maximum, value) || value < minimum)
    UsageError(command, std::string(option) + ": " + Quoted(text) + " is not a whole number from " +
                            std::to_string(minimum) + " to " + std::to_string(maximum));
  return value;
}

TSize ParseSize(std::string_view command, std::string_view option, std::string_view text) {
  // Far above any side a sprite may have, and small enough that no product of two overflows.
  constexpr std::int64_t kLargest = 999999999;
  // The split is at the first lower-case 'x', so "32X32" fails and "32x32x1" leaves "32x1" as the
  // height, which ReadDigits refuses. "0x5" passes here; only CheckNewSpriteSize bounds the sides.
  const std::size_t x = text.find('x');
  TSize size;
  if (x == std::string_view::npos || !ReadDigits(text.substr(0, x), kLargest, size.Width) ||
      !ReadDigits(text.substr(x + 1), kLargest, size.Height))
    UsageError(command, std::string(option) + ": " + Quoted(text) +
                            " is not a size such as 32x32");
  return size;
}

std::int32_t ParseDepth(std::string_view command, std::string_view text) {
  struct TDepthName {
    std::string_view Text;
    std::int32_t Depth;
  };
  // Exact text only: "08" and " 8" are refused.
  for (const TDepthName depth : {TDepthName{"8", 8}, {"16", 16}, {"24", 24}, {"32", 32}})
    if (text == depth.Text) return depth.Depth;
  UsageError(command, "--depth: " + Quoted(text) + " is not 8, 16, 24 or 32");
}

TFrameRange ParseFrameRange(std::string_view command, std::string_view text) {
  // The int32 maximum, so the casts callers make to std::int32_t keep the value.
  constexpr std::int64_t kLargest = 2147483647;
  const std::size_t dash = text.find('-');
  TFrameRange range;
  // Split at the first '-': "3-10" gives 3 and 10, while "0-4" and "5-3" fail the bounds.
  if (dash == std::string_view::npos || !ReadDigits(text.substr(0, dash), kLargest, range.First) ||
      !ReadDigits(text.substr(dash + 1), kLargest, range.Last) || range.First < 1 ||
      range.Last < range.First)
    UsageError(command, "--frames: " + Quoted(text) + " is not a range such as 1-10");
  return range;
}

void CheckNewSpriteSize(const TSize& size) {
  const std::vector<const char*> faults = NewSpriteSizeFaults(size.Width, size.Height);
  if (faults.empty()) return;
  std::string message;
  // All the faults are joined by single spaces into one line.
  for (const char* fault : faults) message += (message.empty() ? "" : " ") + std::string(fault);
  // A refused size ends with exit code 1, not as a usage error.
  throw TBatchExit{kExitRefused, message};
}

TEngine::TEngine() {
  // The engine is started before its palette is made; the destructor undoes both in reverse order.
  ras_init();
  FPalette = ras_make_default_palette();
  ras_realize_palette(FPalette);
}

TEngine::~TEngine() {
  ras_delete_palette(FPalette);
  ras_shutdown();
}

void TEngine::InstallPalette(const TSpritePalette& palette) { UseSpritePalette(FPalette, palette); }

TOpenedSprite OpenSprite(TEngine& engine, const std::string& path) {
  TOpenedSprite opened;
  // A 20 x 20, 8-bit sprite is built only to be handed to LoadSpriteFile as the object to load
  // into.
  opened.Sprite = std::make_unique<TSpriteUnit>(20, 20, 8);
  TSpritePalette palette{};
  bool hasPalette = false;
  const TSpriteFileResult result =
      LoadSpriteFile(*opened.Sprite, path, palette, hasPalette, opened.Format);
  if (!result) throw TBatchExit{kExitRefused, "Cannot open " + path + ": " + result.Reason};
  // Only a file that carries a palette changes the engine's palette; otherwise the default from
  // TEngine stays in use.
  if (hasPalette) engine.InstallPalette(palette);
  return opened;
}

void SaveSprite(const TSpriteUnit& sprite, const std::string& path) {
  // The palette is read at save time, so any InstallPalette made before this call decides what an
  // 8-bit sprite is written with.
  const TSpriteFileResult result = SaveSpriteFile(sprite, path, ReadEnginePalette());
  if (!result) throw TBatchExit{kExitWriteFailed, "Cannot save " + path + ": " + result.Reason};
}

TTerminalProgress::TTerminalProgress(std::string label)
    : FLabel(std::move(label)), FShown(::isatty(STDERR_FILENO) == 1) {}

TTerminalProgress::~TTerminalProgress() {
  // Clears only a line that was drawn: "\r" returns to the first column and ESC[K erases to the
  // end of the line.
  if (FShown && FLastPercent >= 0) std::fputs("\r\033[K", stderr);
}

void TTerminalProgress::Step(std::int64_t done, std::int64_t total) {
  if (!FShown || total <= 0) return;
  // total <= 0 already returned, so there is no division by zero; done 37 of 200 gives 18, as
  // integer division truncates.
  const int percent = static_cast<int>(done * 100 / total);
  // The line is redrawn only when the whole percent changes, not on every step.
  if (percent == FLastPercent) return;
  FLastPercent = percent;
  std::fprintf(stderr, "\r%s %3d%%", FLabel.c_str(), percent);
}
