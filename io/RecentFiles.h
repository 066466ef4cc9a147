#pragma once
// The recent-file list: the sprite files saved last, most recent first, at most five. The window
// shows them as menu items and keeps them in the settings store as the values "count" and
// "MRUFile0", "MRUFile1", ... of the section "[MRU]"; this class holds the list and its rules, the
// window only moves strings in and out of the store.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TRecentFileList {
 public:
  static constexpr std::size_t kMaxEntries = 5;

  // A value of the settings section by name, or nothing when the store lacks it.
  using TLookup = std::function<std::optional<std::string>(const std::string& name)>;

  // The list as stored: "count" (missing or not a number reads as 0) names how many "MRUFile" values
  // to read, of which at most the first five are read. A value that is missing or empty is skipped,
  // as is a path already read, so the list holds only real, distinct paths.
  static TRecentFileList Read(const TLookup& lookup);

  // The values to store, in order: "count", then "MRUFile0" ... for every entry. The window empties
  // the section before writing them, so values of longer lists from earlier runs disappear.
  std::vector<std::pair<std::string, std::string>> Values() const;

  // Puts path first. A path already listed moves to the front; paths are compared exactly, letter
  // case included, since hero.spr and Hero.spr are two files. The oldest entries go while the list
  // holds more than five. Returns false when path was already first (nothing changed).
  bool Add(const std::string& path);

  const std::vector<std::string>& Entries() const { return entries_; }

  // The caption of an entry's menu item: the file name without its folder, extension kept.
  static std::string Caption(const std::string& path);

 private:
  std::vector<std::string> entries_;
};
