#pragma once
// A scratch folder for the file tests of io/, removed with everything in it when the test ends.

#include "tests/support/TestSupport.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

class TScratchFolder {
 public:
  std::string PathOf(const std::string& name) const { return folder_.path(name); }

  std::string Write(const std::string& name, std::string_view bytes) const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

 private:
  test_support::temp_folder folder_{"io"};
};
