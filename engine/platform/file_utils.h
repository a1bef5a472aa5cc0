#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// File access for the program: a writable folder for its own files, and ordered search paths
// through which asset names resolve. Lookups are cached; any change of the search paths purges
// the cache. Main-thread only, except the static helpers.
class FileUtils {
 public:
  static FileUtils& getInstance();

  const std::string& writablePath() const { return writablePath_; }
  // The folder is created when missing; the path always ends with "/".
  void setWritablePath(const std::string& path);

  // A relative name is tried under each search path in order (a search path itself relative is
  // taken from the resource root); the first existing file wins.
  void setResourceRoot(const std::string& root);
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }

  // Full path of an existing file, or "" when none is found. An absolute name is returned as
  // it is when it exists.
  std::string fullPathForFilename(const std::string& name);
  bool isFileExist(const std::string& name);

  // Whole file through the search paths; nullopt when missing or unreadable.
  std::optional<std::string> getStringFromFile(const std::string& name);

  // Plain path helpers, thread-safe.
  static std::optional<std::string> readFile(const std::string& path);
  // Writes to path + ".tmp", flushes it to disk and renames it over path; a crash mid-write
  // leaves the old file intact. Creates no folders.
  static bool writeFileAtomically(const std::string& path, const std::string& bytes);
  static bool fileExists(const std::string& path);

  // Forgets search paths, cache and root (tests).
  void reset();

 private:
  FileUtils() = default;
  void purgeCache() { lookupCache_.clear(); }

  std::string writablePath_;
  std::string resourceRoot_;
  std::vector<std::string> searchPaths_;
  std::map<std::string, std::string> lookupCache_;
};

}  // namespace engine
