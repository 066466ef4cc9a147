#pragma once
// A new sprite as New makes it: the given size and depth, blank cels (index 0 or black).

#include "document/Spritedata.h"
#include "io/IoResult.h"

#include <cstdint>
#include <memory>

// Builds, in sprite, a new sprite of width x height at depth holding cels blank cels (New makes
// one), cel 0 current. Refusals: BadRequest (a size or depth the document refuses, or fewer than
// one cel), NoMemory (more than 4 GiB of cels, or memory that is not there); sprite is untouched
// then.
TIoResult MakeBlankSprite(std::int32_t width, std::int32_t height, std::int32_t depth,
                          std::int32_t cels, std::unique_ptr<TSpriteUnit>& sprite);
