#pragma once
// Runs the real celwright-batch program in a folder and collects its exit status and output;
// the tests compare what it writes with what the io functions write in the test process.

#include "io/EnginePalette.h"
#include "tests/io/IoTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct TBatchRun {
  int Code = -1;  // the exit status, or 128 + the signal that ended the program
  std::string Out;
  std::string Err;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every regular file of folder with its bytes (the program's own output files aside).
inline std::map<std::string, std::string> FolderContents(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = ReadWholeFile(entry.path().string());
  return files;
}

// Starts the program in folder with args; stdout and stderr go to files there. fileSizeLimit
// caps the size of any file it writes (RLIMIT_FSIZE): a write past it ends the program.
inline pid_t StartBatch(const std::string& folder, const std::vector<std::string>& args,
                        rlim_t fileSizeLimit = RLIM_INFINITY) {
  const std::string out = folder + "/.batch-stdout";
  const std::string err = folder + "/.batch-stderr";
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(120);
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (outFd < 0 || errFd < 0) ::_exit(121);
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::vector<char*> argv{const_cast<char*>(CELWRIGHT_BATCH_PROGRAM)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(CELWRIGHT_BATCH_PROGRAM, argv.data());
    ::_exit(122);
  }
  return child;
}

inline TBatchRun FinishBatch(const std::string& folder, pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  TBatchRun run;
  run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.Out = ReadWholeFile(folder + "/.batch-stdout");
  run.Err = ReadWholeFile(folder + "/.batch-stderr");
  std::filesystem::remove(folder + "/.batch-stdout");
  std::filesystem::remove(folder + "/.batch-stderr");
  return run;
}

inline TBatchRun RunBatch(const std::string& folder, const std::vector<std::string>& args,
                          rlim_t fileSizeLimit = RLIM_INFINITY) {
  return FinishBatch(folder, StartBatch(folder, args, fileSizeLimit));
}

// The io tests' fixture (a fresh engine with the default palette, a scratch folder) with the
// program run in that folder.
class BatchTest : public IoTest {
 protected:
  std::string Folder() const { return path(""); }
  TBatchRun Batch(const std::vector<std::string>& args, rlim_t limit = RLIM_INFINITY) const {
    return RunBatch(Folder(), args, limit);
  }
  // Writes sprite with the engine's palette, as the editor saves.
  std::string SaveSprite(const TSpriteUnit& sprite, const std::string& name) const {
    const std::string full = path(name);
    EXPECT_TRUE(SaveSpriteFile(sprite, full, ReadEnginePalette()).Ok);
    return full;
  }
};
