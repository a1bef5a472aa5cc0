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

// A card-list text the way the server writes one, from "<layer> <group>:<cards>|<group>:<cards>"
// pieces separated by ';'. A card "3s" is visible and face up, "3s*" face down, "3s~" hidden,
// "3s+2" carries overlay type 2, "-" is a back (id 0):
//   wire("0 0:3s 4s|1:9s; 3 0:5s*") == "000" "0:31010100,41010100#1:91010100-300" "0:51010000"
std::string wire(const std::string& pieces);

}  // namespace cardtest
