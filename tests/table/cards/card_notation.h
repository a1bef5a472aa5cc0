#pragma once

#include <string>
#include <vector>

// Cards written as people write hands: "<rank><suit>", suits s c d h for the digits 1 to 4, so
// "3s" is the key (and, on the test tables, the id) 31 and "14h" 144. Ranks are numbers.
namespace cardtest {

int keyOf(const std::string& card);
// "3s 3c 4d" -> {31, 32, 43}.
std::vector<int> keysOf(const std::string& cards);
std::string nameOf(int key);
// {31, 32} -> "3s 3c".
std::string namesOf(const std::vector<int>& keys);

}  // namespace cardtest
