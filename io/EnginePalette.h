#pragma once
// The engine's logical palette as plain data: read it, put it back, and make the palette object
// the editor realises from a sprite's entries 10..245.

#include "document/Spritedata.h"
#include "raster/raster.h"

// All 256 entries of the engine's logical palette.
TSpritePalette ReadEnginePalette();

// Puts all 256 entries back into the logical palette, the colour table and the realised palette
// object. Needs an active buffer (the engine changes palette entries only with one).
void RestoreEnginePalette(const TSpritePalette& palette);

// A new palette object (owned by the caller) with entries 10..245 taken from palette and the
// standard static colours around them; the engine's logical palette becomes those colours too.
// Null when memory runs out.
ras_palette* MakeSpritePalette(const TSpritePalette& palette);

// Puts a sprite's palette in use: inUse (the palette object in use, or null) is deleted and
// replaced by MakeSpritePalette(palette), which is realised.
void UseSpritePalette(ras_palette*& inUse, const TSpritePalette& palette);
