/*
 * Holds a fixed table of picture formats, each pairing a header query, loader, palette reader and
 * saver from the raster codecs. FindPictureFormat picks an entry by case-insensitive extension of
 * the file name. Import lists every entry and export only those with a saver. ReadableFormatNames
 * names those with a loader. The JPG entry has neither; its header query always refuses.
 */
#include "io/PictureFormats.h"

#include "raster/codecs/bmp.h"
#include "raster/codecs/pcx.h"
#include "raster/raster.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>

namespace {

std::uint32_t U16(const std::uint8_t* p) { return p[0] | (static_cast<std::uint32_t>(p[1]) << 8); }

TIoResult Refused(const char* reason) { return TIoResult::Failed(TIoCode::Unreadable, reason); }

TIoResult HeaderQueryRefusal(std::int32_t code, const char* notThisFormat) {
  // A code of -1 means the file could not be opened; any other nonzero code means it is not this
  // format.
  return Refused(code == -1 ? "The file cannot be opened." : notThisFormat);
}

// ---- PCX ----

TIoResult PcxHeader(const std::string& path, TPictureHeader& header) {
  std::array<std::uint8_t, 128> bytes{};
  if (const std::int32_t code = ras_pcx_header(path.c_str(), bytes.data()); code != 0)
    return HeaderQueryRefusal(code, "The file is not a PCX picture.");
  std::int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  ras_pcx_window(bytes.data(), &xmin, &xmax, &ymin, &ymax);
  // The window is inclusive, so xmax below xmin leaves no pixels.
  if (xmax < xmin || ymax < ymin)
    return Refused("The picture's window is empty.");
  // The header's bits per plane at byte 3 and plane count at byte 65 choose the colour count, with
  // 0 for three-plane true colour.
  const std::int32_t bits = bytes[3];
  const std::int32_t planes = bytes[65];
  if (planes == 3)
    header.Colours = 0;
  else if (planes == 4)
    header.Colours = 16;
  else if (bits == 8)
    header.Colours = 256;
  else if (bits == 1)
    header.Colours = 2;
  else
    return Refused("This kind of PCX picture cannot be read.");
  // Inclusive bounds: xmin 0 and xmax 319 give 320.
  header.Width = xmax - xmin + 1;
  header.Height = ymax - ymin + 1;
  // Every row is its planes' bytes, run-length coded: one two-byte code yields at most 63 bytes.
  const std::int64_t rowBytes = static_cast<std::int64_t>(U16(bytes.data() + 66)) * planes;
  const std::int64_t pixelBytes = rowBytes * header.Height;
  // Rows of 320 bytes in one plane, 200 high, make 64000 pixel bytes, which need at least 1016
  // two-byte codes: 128 + 2032 = 2160 bytes.
  header.MinimumFileBytes = 128 + 2 * ((pixelBytes + 62) / 63);
  return TIoResult::Done();
}

std::int32_t PcxLoad(const std::string& path, std::int32_t depth, const ras_row_sink& sink) {
  // At 8 bits a 256-colour picture keeps its indices and the palette is left alone; at other
  // depths the file's palette goes in first so its indices convert to its own colours.
  const std::int32_t flags = RAS_PCX_AT_ORIGIN | (depth == 8 ? RAS_PCX_KEEP_PALETTE : 0);
  return ras_load_pcx_to(path.c_str(), flags, sink);
}

std::int32_t PcxPalette(const std::string& path, std::uint8_t* rgb) {
  return ras_pcx_palette(path.c_str(), rgb);
}

std::int32_t PcxSave(std::int32_t /*depth*/, const std::string& path, const ras_row_source& rows) {
  return ras_save_pcx_from(path.c_str(), rows);
}

// ---- BMP ----

TIoResult BmpHeader(const std::string& path, TPictureHeader& header) {
  ras_bmp_info picture;
  if (ras_bmp_info_of(path.c_str(), &picture) != RAS_CODEC_DONE)
    return TIoResult::Failed(TIoCode::Unreadable, ras_codec_failure_reason());
  // Guards the narrowing of the row count to int32 below.
  if (picture.rows > INT32_MAX)
    return Refused("The picture's height is out of range.");
  header.Width = picture.width;
  header.Height = static_cast<std::int32_t>(picture.rows);
  // Pictures of 8 bits or fewer have 2^bits colours; deeper ones count as 0.
  header.Colours = picture.bits <= 8 ? 1 << picture.bits : 0;
  const std::int64_t width = picture.width;
  if (picture.run_length) {
    // Coders write every row as runs of at most 255 pixels, two bytes each, and end it with a
    // two-byte code; the last row may end with the end-of-picture code instead.
    const std::int64_t rowBytes = 2 * ((width + 254) / 255) + 2;
    header.MinimumFileBytes = picture.pixel_offset + rowBytes * picture.rows;
  } else {
    // Uncompressed rows, each padded to 4 bytes; the last one may stop at its last pixel.
    const std::int64_t lastRowBytes = (width * picture.bits + 7) / 8;
    // A last row of 10 pixels at 4 bits needs (40 + 7) / 8 = 5 bytes.
    header.MinimumFileBytes = picture.pixel_offset + picture.row_bytes * (picture.rows - 1) + lastRowBytes;
  }
  return TIoResult::Done();
}

std::int32_t BmpLoad(const std::string& path, std::int32_t /*depth*/, const ras_row_sink& sink) {
  return ras_load_bmp_to(path.c_str(), 0, sink);
}

std::int32_t BmpPalette(const std::string& path, std::uint8_t* rgb) {
  return ras_bmp_palette(path.c_str(), rgb);
}

std::int32_t BmpSave(std::int32_t depth, const std::string& path, const ras_row_source& rows) {
  // Any depth other than 8 is saved at 24 bits.
  return ras_save_bmp_from(depth == 8 ? 8 : 24, path.c_str(), rows);
}

// ---- JPG: offered by the import, never read ----

TIoResult JpgHeader(const std::string& /*path*/, TPictureHeader& /*header*/) {
  return Refused("JPG pictures cannot be read.");
}

// The table order decides the order of the import and export lists and of the name text.
constexpr std::array<TPictureFormat, 3> kFormats = {{
    {"PCX", ".PCX", "Cannot read PCX File ", false, PcxHeader, PcxLoad, PcxPalette, PcxSave},
    {"BMP", ".BMP", "Cannot read BMP File ", true, BmpHeader, BmpLoad, BmpPalette, BmpSave},
    {"JPG", ".JPG", "Cannot read JPG File ", false, JpgHeader, nullptr, nullptr, nullptr},
}};

}  // namespace

const TPictureFormat* FindPictureFormat(const std::string& path) {
  for (const TPictureFormat& format : kFormats)
    if (HasExtension(path, format.Extension))
      return &format;
  return nullptr;
}

std::vector<const TPictureFormat*> ImportFormats() {
  std::vector<const TPictureFormat*> formats;
  for (const TPictureFormat& format : kFormats)
    formats.push_back(&format);
  return formats;
}

std::vector<const TPictureFormat*> ExportFormats() {
  std::vector<const TPictureFormat*> formats;
  for (const TPictureFormat& format : kFormats)
    if (format.Save != nullptr)
      formats.push_back(&format);
  return formats;
}

// Two names join as "PCX and BMP"; three would read "A, B and C".
std::string ReadableFormatNames() {
  std::vector<std::string> names;
  for (const TPictureFormat& format : kFormats)
    if (format.Load != nullptr)
      names.emplace_back(format.Name);
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0)
      text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

std::string FileNameOf(const std::string& path) {
  // Only '/' splits the path, so the whole path counts as the name when there is none.
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasExtension(const std::string& path, const std::string& extension) {
  const std::string name = FileNameOf(path);
  // Compares the end of the name only, so "pic.pcx" matches ".PCX".
  if (name.size() < extension.size())
    return false;
  return std::equal(extension.begin(), extension.end(),
                    name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                    [](char a, char b) {
                      return std::toupper(static_cast<unsigned char>(a)) ==
                             std::toupper(static_cast<unsigned char>(b));
                    });
}
