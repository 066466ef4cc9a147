#pragma once
// The outcome codes of the palette and colour-set files: Done, or why a file was refused or could
// not be written. Each result also carries a sentence for the user; the code is for callers and
// tests.

enum class TFileCode {
  Done,
  Missing,         // no file of that name
  CannotOpen,      // it exists but the system refused to open it
  NotRegularFile,  // a folder, FIFO, device or socket
  TooLarge,        // larger than any file of its kind can be
  CannotRead,      // a read failed part way
  BadContent,      // read whole, but not a file of the expected kind
  CannotWrite,     // the new file could not be written; the old one is whole
};
