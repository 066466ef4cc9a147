// export SPRITE --format pcx|bmp [-o FILE]: every cel as one sheet, as the Export command writes
// it, by default under the name Export gives it (beside the sprite, "hero.PCX").

#include "batch/BatchSupport.h"
#include "batch/Commands.h"
#include "io/SheetExport.h"

#include <strings.h>

namespace {

const TPictureFormat& ExportFormatNamed(const std::string& name) {
  for (const TPictureFormat* format : ExportFormats())
    if (::strcasecmp(format->Name, name.c_str()) == 0) return *format;
  UsageError("export", "--format: '" + name + "' is not pcx or bmp");
}

}  // namespace

void RunExport(const TCommandArgs& args) {
  const TArgs parsed = ParseArgs("export", args, {{"--format", true}, {"-o", true}}, 1);
  if (!parsed.Has("--format")) UsageError("export", "--format is required");
  const TPictureFormat& format = ExportFormatNamed(*parsed.Value("--format"));

  TEngine engine;
  const TOpenedSprite opened = OpenSprite(engine, parsed.Positionals[0]);
  const std::string path = parsed.Has("-o") ? *parsed.Value("-o")
                                            : ExportFileName(SpritePath, SpriteName, format);
  TTerminalProgress progress("Writing the sheet...");
  Check(ExportSheet(*opened.Sprite, format, path, progress), path);
}
