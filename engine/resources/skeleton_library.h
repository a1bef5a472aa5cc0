#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/geometry.h"

namespace engine {

// Skeletal-animation descriptions, loaded by file. A description file is a property list:
//   skeletons (dict): name -> { width, height (numbers),
//                               movements (dict): name -> { duration (seconds), loop (bool) } }
// Only what a headless run needs is kept: the size and each movement's length and loop flag.
class SkeletonLibrary {
 public:
  struct Movement {
    float duration = 0;
    bool loop = false;
  };
  struct Skeleton {
    Size size;
    std::map<std::string, Movement> movements;
  };

  static SkeletonLibrary& getInstance();

  // Adds the file's skeletons (a name loaded already keeps its first description). Loading a
  // file twice reads it once. False when it is missing, broken or describes no skeleton.
  bool loadFile(const std::string& file);
  bool isFileLoaded(const std::string& file) const;
  const Skeleton* find(const std::string& name) const;
  // Forgets the skeletons the file added.
  void removeFile(const std::string& file);
  void clear();

 private:
  std::map<std::string, Skeleton> skeletons_;
  std::map<std::string, std::vector<std::string>> files_;  // full path to the names it added
};

}  // namespace engine
