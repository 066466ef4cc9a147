// The palette file reader on any bytes, of every layout. A refusal must give a reason and no
// colours, so the palette stays as it was; an accepted file gives 1 to 236 colours that reach
// only entries 10..245, and reading the same bytes from a file gives the same answer.

#include "FuzzSupport.h"

#include "io/PaletteFile.h"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using fuzz_support::require;
    const TPaletteFileResult result = ParsePaletteFile(std::span(data, size));

    TSpritePalette before;
    for (std::size_t i = 0; i < before.size(); ++i)
        before[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(~i), 7};
    TSpritePalette after = before;
    ApplyPaletteColors(result, after);

    if (!result) {
        require(!result.Reason.empty(), "a refusal gives a reason");
        require(result.Colors.empty() && result.Format == TPaletteFormat::None, "a refusal gives no colours");
        require(after == before, "a refused file changes the palette");
    } else {
        const std::size_t count = result.Colors.size();
        require(result.Reason.empty() && result.Format != TPaletteFormat::None, "an accepted file has a layout");
        require(count >= 1 && count <= kPaletteFileEntries, "an accepted file gives 1 to 236 colours");
        const bool fixedCount = result.Format == TPaletteFormat::Text || result.Format == TPaletteFormat::Raw6Bit ||
                                result.Format == TPaletteFormat::Raw8Bit;
        require(!fixedCount || count == kPaletteFileEntries, "a text or raw palette fills all 236 entries");
        for (std::size_t i = 0; i < after.size(); ++i) {
            const bool reached = i >= kFirstPaletteFileEntry && i < kFirstPaletteFileEntry + count;
            require(after[i] == (reached ? result.Colors[i - kFirstPaletteFileEntry] : before[i]),
                    "colours land in entries 10, 11, ... and nowhere else");
        }
        if (result.Format == TPaletteFormat::Raw6Bit)
            for (std::size_t i = 0; i < size; ++i)
                require(data[i] <= 63, "a raw palette with a byte above 63 is read as 8-bit");
    }

    const TPaletteFileResult fromFile = ReadPaletteFile(fuzz_support::write_input(data, size));
    require(fromFile.Code == result.Code && fromFile.Format == result.Format && fromFile.Colors == result.Colors,
            "a file reads as its bytes do");
    return 0;
}
