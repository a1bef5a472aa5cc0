/*
 * Resolves asset names to full paths through ordered search folders, and reads and writes whole
 * files. A lookup goes from the cache to the search paths and last to the resource root. Whatever
 * changes the root or the search paths must purge the cache, or old answers would outlive the
 * change. The static helpers use no object state.
 */
#include "engine/platform/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

bool isAbsolute(const std::string& path) {
  return !path.empty() && path[0] == '/';
}

// An empty path stays empty, so it keeps meaning "no prefix" and does not turn into "/", the root
// of the file system.
std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
  static FileUtils files;
  return files;
}

void FileUtils::setWritablePath(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  writablePath_ = withSlash(path);
}

void FileUtils::setResourceRoot(const std::string& root) {
  resourceRoot_ = withSlash(root);
  purgeCache();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_.clear();
  for (const auto& path : paths) searchPaths_.push_back(withSlash(path));
  purgeCache();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::string entry = withSlash(path);
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), entry);
  } else {
    searchPaths_.push_back(entry);
  }
  purgeCache();
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
  if (name.empty()) return "";
  if (isAbsolute(name)) return fileExists(name) ? name : "";
  if (auto hit = lookupCache_.find(name); hit != lookupCache_.end()) return hit->second;

  std::string found;
  auto tryPath = [&](const std::string& base) {
    // With root "/app/", base "img/" and name "a.png" the candidate is "/app/img/a.png"; an
    // absolute base ignores the root.
    std::string prefix = isAbsolute(base) ? base : resourceRoot_ + base;
    std::string candidate = prefix + name;
    if (fileExists(candidate)) found = candidate;
    return !found.empty();
  };
  bool hit = false;
  for (const auto& base : searchPaths_) {
    if ((hit = tryPath(base))) break;
  }
  // The empty base makes the resource root itself the last place to look.
  if (!hit) tryPath("");
  // Misses are not cached, so a file that appears later is still found.
  if (!found.empty()) lookupCache_[name] = found;
  return found;
}

bool FileUtils::isFileExist(const std::string& name) {
  return !fullPathForFilename(name).empty();
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) {
  std::string path = fullPathForFilename(name);
  if (path.empty()) return std::nullopt;
  return readFile(path);
}

std::optional<std::string> FileUtils::readFile(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  // fread returns 0 both at the end and on an error; only ferror tells them apart. An empty file
  // gives an empty string, not nullopt.
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".tmp";
  // A fresh file of our own: whatever stands at the temporary name (a leftover, or a link
  // pointing elsewhere) goes first, and O_EXCL never opens through a link.
  ::unlink(temporary.c_str());
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave path naming an
  // incomplete file.
  bool ok = written == bytes.size() && ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even after a failed write.
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool FileUtils::fileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The writable path is cleared too.
void FileUtils::reset() {
  writablePath_.clear();
  resourceRoot_.clear();
  searchPaths_.clear();
  purgeCache();
}

}  // namespace engine
