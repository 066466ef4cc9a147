/*
 * Keeps the recent-file list as a vector of distinct paths, most recent first. Read builds it from
 * settings values through a lookup function, Add moves or inserts a path at the front, and Values
 * turns it back into the name-value pairs to store. Read and Add both cap the list at kMaxEntries,
 * so what Values writes reads back the same.
 */
#include "io/RecentFiles.h"

#include <algorithm>

namespace {

constexpr const char* kCountName = "count";
constexpr const char* kEntryName = "MRUFile";

// A stored decimal number; 0 when it is not one, including when it does not fit.
std::size_t StoredCount(const std::optional<std::string>& text) {
  // More than nine digits reads as no number, so the sum always fits a size_t; "05" gives 5, while
  // "-1" or " 5" give 0.
  if (!text || text->empty() || text->size() > 9) return 0;
  std::size_t count = 0;
  for (const char c : *text) {
    if (c < '0' || c > '9') return 0;
    count = count * 10 + static_cast<std::size_t>(c - '0');
  }
  return count;
}

}  // namespace

TRecentFileList TRecentFileList::Read(const TLookup& lookup) {
  TRecentFileList list;
  const std::size_t count = std::min(StoredCount(lookup(kCountName)), kMaxEntries);
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<std::string> path = lookup(kEntryName + std::to_string(i));
    if (!path || path->empty()) continue;
    if (std::find(list.entries_.begin(), list.entries_.end(), *path) == list.entries_.end())
      list.entries_.push_back(*path);
  }
  return list;
}

std::vector<std::pair<std::string, std::string>> TRecentFileList::Values() const {
  std::vector<std::pair<std::string, std::string>> values;
  values.emplace_back(kCountName, std::to_string(entries_.size()));
  for (std::size_t i = 0; i < entries_.size(); ++i) values.emplace_back(kEntryName + std::to_string(i), entries_[i]);
  return values;
}

bool TRecentFileList::Add(const std::string& path) {
  const auto found = std::find(entries_.begin(), entries_.end(), path);
  if (found == entries_.begin() && found != entries_.end()) return false;
  if (found != entries_.end()) {
    // Rotating the range from the start up to the found path moves that path to the front and
    // shifts the entries before it back by one: A B C D with C added becomes C A B D.
    std::rotate(entries_.begin(), found, found + 1);
  } else {
    entries_.insert(entries_.begin(), path);
  }
  while (entries_.size() > kMaxEntries) entries_.pop_back();
  return true;
}

std::string TRecentFileList::Caption(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
