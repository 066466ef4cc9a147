#pragma once
// The outcome of an import, export or resize: a code the caller can branch on and a sentence a
// message box can show as it stands.

#include <string>
#include <utility>

enum class TIoCode {
  Done = 0,
  Cancelled,      // the user stopped the work through TProgress; nothing was changed
  UnknownFormat,  // the file's extension names no picture format the command reads or writes
  Unreadable,     // the picture was refused: its header, size or pixels cannot be read
  BadRequest,     // a value of the request is out of range (a start row below 1, a size of 0)
  TooLarge,       // the result would pass a stated limit (a sheet wider than the format takes)
  NoMemory,       // no raster buffer or cel memory could be had
  WriteFailed,    // the file could not be written; the reason says why
};

struct TIoResult {
  TIoCode Code = TIoCode::Done;
  std::string Reason;  // empty when done

  explicit operator bool() const { return Code == TIoCode::Done; }

  static TIoResult Done() { return {}; }
  static TIoResult Failed(TIoCode code, std::string reason) { return {code, std::move(reason)}; }
};
