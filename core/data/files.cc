/*
 * Wraps the engine's file helpers in raw buffers with int lengths, and adds folder creation and
 * removal on std::filesystem. The folder functions pass an error_code, so a file system failure
 * comes back as false rather than as an exception.
 */
#include "core/data/files.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/platform/file_utils.h"

namespace entry {

int readFile(const std::string& path, char*& data) {
  data = nullptr;
  std::optional<std::string> bytes = engine::FileUtils::readFile(path);
  if (!bytes || bytes->empty() ||
      bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return 0;
  }
  data = new char[bytes->size()];
  std::memcpy(data, bytes->data(), bytes->size());
  return static_cast<int>(bytes->size());
}

bool writeFile(const std::string& path, const char* data, int length) {
  if (length < 0 || (length > 0 && !data)) return false;
  return engine::FileUtils::writeFileAtomically(
      path, std::string(data ? data : "", static_cast<size_t>(length)));
}

bool createFolder(const std::string& path) {
  if (path.empty()) return false;
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::is_directory(path, error)) return true;
  // Each missing level is made here rather than by create_directories, whose mode follows the
  // process's file-creation mask.
  fs::path built;
  for (const fs::path& part : fs::path(path)) {
    built /= part;
    if (fs::is_directory(built, error)) continue;
    // A failed mkdir is accepted when the level exists by now, for instance because another
    // process made it in the meantime.
    if (::mkdir(built.c_str(), 0700) != 0 && !fs::is_directory(built, error)) return false;
    ::chmod(built.c_str(), 0700);
  }
  return fs::is_directory(path, error);
}

bool removeFolder(const std::string& path) {
  namespace fs = std::filesystem;
  // Normalising first also catches spellings such as "/tmp/.." that come down to the root.
  if (path.empty() || fs::path(path).lexically_normal() == "/") return false;
  std::error_code error;
  fs::file_status status = fs::symlink_status(path, error);
  if (status.type() == fs::file_type::not_found) return true;
  if (status.type() != fs::file_type::directory) return false;
  // remove_all does not follow links: a link inside is deleted, not its target.
  fs::remove_all(path, error);
  // With symlink_status even a dangling link at path counts as something left.
  return !error && !fs::exists(fs::symlink_status(path, error));
}

}  // namespace entry
