#pragma once
// The picture file types the import reads and the export writes, as one table: a format is one
// row (extension, header query, load, palette query, save). Commands pick the row by the file's
// extension and never test the type themselves.

#include "io/IoResult.h"
#include "raster/codecs/row_sink.h"
#include "raster/codecs/row_source.h"

#include <cstdint>
#include <string>
#include <vector>

// What a picture's header tells before any pixel is read.
struct TPictureHeader {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Colours = 0;             // 2, 16 or 256 for a palette-based picture; 0 for direct colour
  // The least a file holding all of its pixels can measure, as its coders write it (a
  // run-length BMP: every row coded to its end).
  std::int64_t MinimumFileBytes = 0;
};

struct TPictureFormat {
  const char* Name;               // "PCX"
  const char* Extension;          // ".PCX"; names are matched ignoring case
  const char* UnreadableWarning;  // "Cannot read PCX File ", followed by the file's name
  // Into an 8-bit buffer the loader itself puts the picture's colours into the palette at 10 and
  // up and numbers the pixels for them (BMP); otherwise the pixels keep their indices and the
  // file's colours come only when asked for (PCX).
  bool LoadSetsColours;

  // Reads the header and checks the fields the later steps rely on; nothing is allocated.
  // A refusal carries the reason (without the warning). Every row has one: a format that is
  // offered but never read refuses every file.
  TIoResult (*ReadHeader)(const std::string& path, TPictureHeader& header);

  // Loads the picture through sink at the active buffer's depth (the sink's area is the
  // picture's size) with its top-left pixel at (0, 0), in the picture's own colours: at 16, 24
  // and 32 bits its palette is installed first so that indices convert through it; at 8 bits a
  // 2- or 16-colour picture becomes indices 10 and up (a BMP's colours go to entries 10 and up,
  // an 8-bit BMP's are fitted into 10..245) and a 256-colour PCX keeps its indices. The engine
  // palette may change: callers that must keep it save and restore it around the call. The
  // codec's result (0 done). Null: never read.
  std::int32_t (*Load)(const std::string& path, std::int32_t depth, const ras_row_sink& sink);

  // The file's colours as up to 256 triples red, green, blue into rgb (768 bytes, the rest
  // black); the number delivered, negative when they cannot be read. Null: never read.
  std::int32_t (*ReadPalette)(const std::string& path, std::uint8_t* rgb);

  // Writes the picture rows gives at the active buffer's depth (depth), replacing a file of
  // that name. The codec's result (0 written). Null: never written.
  std::int32_t (*Save)(std::int32_t depth, const std::string& path, const ras_row_source& rows);
};

// The largest picture side the import reads and the export writes, in pixels.
constexpr std::int32_t kMaxPictureSide = 16384;

// The row for the path's extension (ignoring case), or null when no row has it.
const TPictureFormat* FindPictureFormat(const std::string& path);

// The rows the import offers (its file filter lists their extensions), in table order.
std::vector<const TPictureFormat*> ImportFormats();
// The rows the export can write, in the order of the format choice (PCX first, then BMP).
std::vector<const TPictureFormat*> ExportFormats();

// "PCX and BMP": the formats that are really read, for a message about an unknown extension.
std::string ReadableFormatNames();

// The file name without its folder.
std::string FileNameOf(const std::string& path);

// True when the file name of path ends with extension (".PCX"), in upper or lower case.
bool HasExtension(const std::string& path, const std::string& extension);
