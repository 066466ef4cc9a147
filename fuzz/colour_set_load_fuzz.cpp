// The colour-set reader on any bytes. Every file under the size limit reads; the 16 slots written
// back must read as they were written, leave the other lines in their order, and survive the
// conversion to a file's text and back. (The durable write itself is left to the unit tests: its
// flushes to disk would slow fuzzing a hundredfold.)

#include "FuzzSupport.h"

#include "io/ColourSet.h"

#include <string>
#include <vector>

namespace {

// The lines that name no slot. Only a line with "=" can name one; such a line names a slot when
// storing into it alone rewrites it where it stands instead of keeping it and adding all 16.
std::vector<std::string> OtherLines(const std::vector<std::string>& lines) {
    TCustomColours none;
    none.fill(kNoCustomColour);
    std::vector<std::string> others;
    for (const std::string& line : lines) {
        std::vector<std::string> probe = {line};
        if (line.find('=') != std::string::npos)
            StoreCustomColours(probe, none);
        if (probe.size() != kCustomColourSlots) others.push_back(line);
    }
    return others;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using fuzz_support::require;
    const std::string name = fuzz_support::write_input(data, size);
    std::vector<std::string> lines = {"before"};
    const TColourSetResult loaded = LoadColourSet(name, lines);
    require(loaded && loaded.Reason.empty(), "a small regular file always reads");
    for (const std::string& line : lines)
        require(line.find('\n') == std::string::npos && (line.empty() || line.back() != '\r'),
                "lines hold no line ends");

    const TCustomColours colours = CustomColoursOf(lines);
    TCustomColours changed = colours;
    for (std::size_t i = 0; i < changed.size(); ++i)
        changed[i] = changed[i] == kNoCustomColour ? static_cast<std::int32_t>(i * 0x010203) : kNoCustomColour;
    std::vector<std::string> stored = lines;
    StoreCustomColours(stored, changed);
    require(CustomColoursOf(stored) == changed, "stored slots read back");
    const std::vector<std::string> others = OtherLines(lines);
    require(OtherLines(stored) == others, "other lines keep their order");
    require(stored.size() == others.size() + kCustomColourSlots, "exactly 16 slot lines after storing");
    std::vector<std::string> again = stored;
    StoreCustomColours(again, changed);
    require(again == stored, "storing the same slots twice changes nothing");

    require(ColourSetLines(ColourSetText(stored)) == stored, "written lines read back");
    return 0;
}
