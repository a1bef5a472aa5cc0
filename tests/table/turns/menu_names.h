#pragma once

#include <string>
#include <vector>

// The command names the menu tests use, at their ids (the others "c<id>").
namespace turntest {

inline std::vector<std::string> menuNames() {
  std::vector<std::string> names;
  for (int i = 0; i < 160; ++i) names.push_back("c" + std::to_string(i));
  names[1] = "ready";
  names[4] = "start";
  names[7] = "FIRECARD";
  names[8] = "unpick";
  names[20] = "signal";
  names[25] = "eat";
  names[26] = "meld";
  names[59] = "bet";
  names[95] = "premenu";
  names[96] = "fold";
  names[98] = "check";
  names[103] = "CHOICE";
  return names;
}

}  // namespace turntest
