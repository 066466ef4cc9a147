#pragma once
// Outcome of a file operation: done, or not with a reason a user can read
// ("the file is write-protected").

#include <string>
#include <utility>

struct TFileResult {
  bool Ok = false;
  std::string Reason;
  explicit operator bool() const { return Ok; }

  static TFileResult Done() { return {true, {}}; }
  static TFileResult Failed(std::string reason) { return {false, std::move(reason)}; }
};
