/*
 * Holds the one table of commands the program knows, built on the first call and returned by
 * reference. main looks a command up in it by Name, prints the first line of each Help in the
 * program's help and the whole Help for "COMMAND --help", so every Help must begin with its usage
 * line.
 */
#include "batch/Commands.h"

const std::vector<TCommand>& Commands() {
  // A function-local static, so the table is built once, on the first call, with initialisation
  // that is thread-safe in C++11, and lives to the end of the program; the row order is the order
  // the program's help lists the commands.
  static const std::vector<TCommand> commands = {
      {"info",
       "info SPRITE\n"
       "Prints the sprite's file format (current or legacy), width, height, depth and number of\n"
       "cels, one 'key: value' line each.",
       RunInfo},
      {"new",
       "new OUT.spr --size WxH --depth 8|16|24|32 [--cels N]\n"
       "Writes a sprite of N blank cels (default 1) as New makes it; an 8-bit sprite gets the\n"
       "default palette. Each side is 6 to 200 pixels.",
       RunNew},
      {"import",
       "import PICTURE --cel WxH --depth 8|16|24|32 -o OUT.spr [CUT]\n"
       "   or: import PICTURE --append SPRITE.spr [CUT]\n"
       "  CUT: [--start-row R] [--start-col C] [--count N] [--use-palette]\n"
       "Cuts a PCX or BMP picture into cels as Import does: a grid of cel-sized cells, taken\n"
       "row by row from row R, column C (1-based, default 1), N cells (default all from there\n"
       "on). With -o a new sprite holds them; with --append they are added to the sprite, which\n"
       "is written back. --use-palette is Use Bitmap Palette (8-bit sprites).",
       RunImport},
      {"export",
       "export SPRITE --format pcx|bmp [-o FILE]\n"
       "Writes every cel as one picture sheet, ten cels a row, as Export does; by default beside\n"
       "the sprite under the name Export gives it (hero.spr gives hero.PCX or hero.BMP).",
       RunExport},
      {"movie",
       "movie MOVIE --depth 8|16|24|32 -o OUT.spr (--cel WxH | --movie-size) [--frames A-B]\n"
       "   or: movie MOVIE --append SPRITE.spr [--insert-at K] [--frames A-B]\n"
       "Imports frames A to B (1-based, default all) of an AVI movie as cels, as the movie dialog\n"
       "does. With -o: a new sprite of WxH cels, each frame fitted into it (Current sprite size),\n"
       "or of the movie's size up to 200 pixels a side (--movie-size, Animation Size). With\n"
       "--append the frames follow the last cel, or with --insert-at K are inserted at cel K, each\n"
       "in turn (Insert at current position); the sprite is written back.",
       RunMovie},
      {"palette",
       "palette SPRITE PALETTE\n"
       "Loads a palette file (RIFF, JASC, GIMP, raw or text) into entries 10..245 of an 8-bit\n"
       "sprite's palette and writes the sprite back. Other depths are refused.",
       RunPalette},
      {"resize",
       "resize SPRITE --size WxH [-o OUT.spr]\n"
       "Crops or pads every cel to the new size, keeping the top-left corner, as Resize Sprite\n"
       "does; writes the sprite back, or to OUT.spr.",
       RunResize},
  };
  return commands;
}
