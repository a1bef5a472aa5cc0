/*
 * Converts the two pack lists between DataBuffer records and tables, with readRow telling a
 * complete row from a cut one. Both readers stop at the first broken row and keep the rows before
 * it. The installed list also stops at its leading count, while the server list runs on to the end
 * of the data.
 */
#include "core/download/pack_list.h"

#include "core/data/data_buffer.h"
#include "core/download/pack_names.h"

namespace pack_list {
namespace {

int remaining(const DataBuffer& buffer) {
  return buffer.bufferLength() - buffer.getPosition();
}

}  // namespace

// On false, name may already be overwritten, so callers use both results only after true.
bool readRow(DataBuffer& buffer, std::string& name, int& version) {
  // Kept to measure the read: "abc" must move the position by 2 + 3 = 5.
  int start = buffer.getPosition();
  if (remaining(buffer) < 2) return false;
  name = buffer.getString();
  // A string that does not fit leaves the position at the end without its bytes.
  if (buffer.getPosition() - start != 2 + static_cast<int>(name.size())) return false;
  if (remaining(buffer) < 4) return false;
  version = buffer.getInt();
  return true;
}

PackTable readInstalled(const std::string& path) {
  PackTable table;
  DataBuffer buffer(path);
  if (buffer.bufferLength() < 4) return table;
  int count = buffer.getInt();
  std::string name;
  int version = 0;
  // A count of 5 with three complete rows gives three; a zero or negative count gives none.
  for (int row = 0; row < count && readRow(buffer, name, version); ++row) {
    // When a name repeats, the later row wins.
    if (pack_names::isPlainName(name)) table[name] = version;
  }
  return table;
}

bool writeInstalled(const std::string& path, const PackTable& table) {
  DataBuffer buffer(64);
  bool ok = buffer.putInt(static_cast<int>(table.size()));
  for (const auto& [name, version] : table) {
    // After one failed put the rest are skipped and save is not called.
    ok = ok && buffer.putString(name) && buffer.putInt(version);
  }
  return ok && buffer.save(path);
}

PackTable readServer(const std::string& path) {
  PackTable table;
  DataBuffer buffer(path);
  if (buffer.bufferLength() < 4) return table;
  buffer.getInt();
  std::string name;
  int version = 0;
  while (readRow(buffer, name, version)) {
    if (pack_names::isPlainName(name)) table[name] = version;
  }
  return table;
}

}  // namespace pack_list
