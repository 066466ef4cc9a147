#pragma once
// Writes a whole file so that it is either the old file or the new one, never half of each: the
// bytes go to a temporary file beside the target, are flushed to disk, and the temporary file is
// renamed over the target. Returns an empty string when done, otherwise the reason, with any
// previous file left whole.

#include <string>
#include <string_view>

std::string ReplaceFileAtomically(const std::string& path, std::string_view bytes);
