#pragma once
// What every command of the batch program shares: the exit codes, the way a failure ends the
// run, strict reading of the command line, the raster engine set up as the editor starts it,
// opening and saving sprites as the editor does, and progress on a terminal.

#include "document/Spritedata.h"
#include "io/IoResult.h"
#include "io/Progress.h"
#include "raster/raster.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum TExitCode : int {
  kExitDone = 0,
  kExitRefused = 1,      // an input cannot be read or is refused
  kExitUsage = 2,        // the command line is wrong
  kExitWriteFailed = 3,  // an output cannot be written
};

// Ends the command: main prints Message (when not empty) on stderr and exits with Code.
struct TBatchExit {
  int Code = kExitDone;
  std::string Message;
};

// A usage error of command ("" for the program itself): the message and a hint to --help.
[[noreturn]] void UsageError(std::string_view command, const std::string& message);
// An input refused: "file: reason", or the reason alone when it already names the file.
[[noreturn]] void Refused(const std::string& file, const std::string& reason);
// The outcome of an io function on file: a write failure ends with kExitWriteFailed, any other
// refusal with kExitRefused. Does nothing when result is done.
void Check(const TIoResult& result, const std::string& file);

// One option a command accepts.
struct TOption {
  const char* Name;  // "--size"
  bool TakesValue;
};

// A command line read against a command's options: positional arguments in order, the values of
// the options given (a flag's value is empty). An unknown or repeated option, a missing value or
// a wrong number of positionals is a usage error. "--" ends the options.
struct TArgs {
  std::vector<std::string> Positionals;
  std::map<std::string, std::string, std::less<>> Options;

  bool Has(std::string_view name) const { return Options.find(name) != Options.end(); }
  const std::string* Value(std::string_view name) const;
};
TArgs ParseArgs(std::string_view command, const std::vector<std::string>& args,
                const std::vector<TOption>& options, std::size_t positionals);

// Strict readers of option values: digits only, nothing before or after, no overflow; a fault
// is a usage error naming the option.
std::int64_t ParseWholeNumber(std::string_view command, std::string_view option,
                              std::string_view text, std::int64_t minimum, std::int64_t maximum);
struct TSize {
  std::int64_t Width = 0;
  std::int64_t Height = 0;
};
TSize ParseSize(std::string_view command, std::string_view option, std::string_view text);
// 8, 16, 24 or 32.
std::int32_t ParseDepth(std::string_view command, std::string_view text);
// "A-B", 1 <= A <= B.
struct TFrameRange {
  std::int64_t First = 0;
  std::int64_t Last = 0;
};
TFrameRange ParseFrameRange(std::string_view command, std::string_view text);

// Refuses a size New and Resize Sprite would refuse, with their messages.
void CheckNewSpriteSize(const TSize& size);

// The raster engine for one run, started as the editor starts it: the default palette in use.
// The palette in use is the one saved with an 8-bit sprite and the one its export writes.
class TEngine {
 public:
  TEngine();
  ~TEngine();
  TEngine(const TEngine&) = delete;
  TEngine& operator=(const TEngine&) = delete;

  // Entries 10..245 of palette become the colours of the palette in use (the rest are the
  // standard static colours), as the editor installs a sprite's palette.
  void InstallPalette(const TSpritePalette& palette);

 private:
  ras_palette* FPalette = nullptr;
};

// A sprite read from its file, with its palette installed in the engine at depth 8.
struct TOpenedSprite {
  std::unique_ptr<TSpriteUnit> Sprite;
  TSpriteFileFormat Format = TSpriteFileFormat::Current;
};
TOpenedSprite OpenSprite(TEngine& engine, const std::string& path);

// Writes sprite with the palette in use to path, whole or not at all.
void SaveSprite(const TSpriteUnit& sprite, const std::string& path);

// Progress of long work as one line on stderr, redrawn in place, only when stderr is a
// terminal; the line is cleared when the work is done.
class TTerminalProgress : public TProgress {
 public:
  explicit TTerminalProgress(std::string label);
  ~TTerminalProgress() override;
  TTerminalProgress(const TTerminalProgress&) = delete;
  TTerminalProgress& operator=(const TTerminalProgress&) = delete;

  void Step(std::int64_t done, std::int64_t total) override;

 private:
  std::string FLabel;
  bool FShown;
  int FLastPercent = -1;
};
