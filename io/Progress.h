#pragma once
// How long work reports how far it has come and learns that the user wants it stopped. The
// editor implements it with a progress bar, a batch program with nothing or a line on stderr.
// The work calls Step now and then and stops, changing nothing, once Cancelled returns true.

#include <cstdint>

class TProgress {
 public:
  virtual ~TProgress() = default;
  // done of total units are finished (0 <= done <= total).
  virtual void Step(std::int64_t /*done*/, std::int64_t /*total*/) {}
  virtual bool Cancelled() { return false; }
};

// A progress that shows nothing and never cancels.
inline TProgress& NoProgress() {
  static TProgress none;
  return none;
}
