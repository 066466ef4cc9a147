// palette SPRITE PALETTE: the colours of a palette file become entries 10..245 of an 8-bit
// sprite's palette, as the Palette command loads them, and the sprite is written back.

#include "batch/BatchSupport.h"
#include "batch/Commands.h"
#include "io/EnginePalette.h"
#include "io/PaletteFile.h"

void RunPalette(const TCommandArgs& args) {
  const TArgs parsed = ParseArgs("palette", args, {}, 2);
  const std::string& spritePath = parsed.Positionals[0];
  const std::string& palettePath = parsed.Positionals[1];

  TEngine engine;
  const TOpenedSprite opened = OpenSprite(engine, spritePath);
  if (opened.Sprite->FDepth != 8)
    Refused(spritePath, "the sprite has " + std::to_string(opened.Sprite->FDepth) +
                            " bits a pixel; only an 8-bit sprite has a palette");
  TSpritePalette palette = ReadEnginePalette();
  const TPaletteFileResult colours = ApplyPaletteFile(palettePath, palette);
  if (!colours)
    throw TBatchExit{kExitRefused, "Cannot load the palette " + palettePath + ": " + colours.Reason};
  engine.InstallPalette(palette);
  SaveSprite(*opened.Sprite, spritePath);
}
