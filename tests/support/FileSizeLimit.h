#pragma once
// A limit on the size of files this process writes, for as long as the object lives: a write
// beyond it fails with EFBIG, like a full disk, and unlike permissions it also binds root.
// SIGXFSZ, which the limit would otherwise raise and which ends the process, is ignored meanwhile.

#include <csignal>
#include <sys/resource.h>

class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t limitBytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = limitBytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};
