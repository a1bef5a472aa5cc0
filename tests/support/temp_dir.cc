#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace test {

TempDir::TempDir() {
  // mkdtemp replaces the six X's in place, so the string then holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "vexmora-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing from the destructor.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace test
