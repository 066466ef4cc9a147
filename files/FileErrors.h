#pragma once
// The words every reader and writer uses for the system's refusals, so that one fault reads the
// same wherever it happens.

#include <string>
#include <sys/types.h>

// "the file does not exist", "the path leads round a loop of symbolic links", "the disk is full"...
// for an errno value; the system's own text for the rare ones.
std::string FileErrorText(int error);

// Why a path whose mode is not a regular file's cannot be read or written:
// "the path is a pipe, not a regular file".
std::string NotRegularFileText(mode_t mode);
