#pragma once

#include <map>
#include <string>

class DataBuffer;

// The two lists of packs, pack file name -> version. Both are DataBuffer records
// (little-endian): a string is a 16-bit length and its bytes, a version a 32-bit int.
//
//   installed list ("info.txt" in the packs folder): int count, then count x (string, int)
//   server list (link + "info.txt"): int (not used), then (string, int) up to the end
//
// Reading never fails: a short or broken file gives the complete rows before the break, and a
// row whose name is not a plain pack file name is dropped, so no name read here can lead a path
// out of the packs folder.
using PackTable = std::map<std::string, int>;

namespace pack_list {

PackTable readInstalled(const std::string& path);
// Written through a temporary file and a rename.
bool writeInstalled(const std::string& path, const PackTable& table);

PackTable readServer(const std::string& path);

// One (string, int) row at the buffer's position; false when the buffer ends inside it.
bool readRow(DataBuffer& buffer, std::string& name, int& version);

}  // namespace pack_list
