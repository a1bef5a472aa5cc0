/*
 * Unpacks one pack file into a freshly made folder, and deletes that folder again if unpacking
 * fails. The whole header is read and checked before the first entry is written, so a bad name or
 * size is found while the folder is still empty. The entries' bytes then follow in header order,
 * which lets unpack read the file from front to back without seeking. The caller's buffer is
 * reused for each entry in turn.
 */
#include "core/download/pack_extract.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "core/data/data_buffer.h"
#include "core/data/files.h"
#include "core/download/pack_list.h"
#include "core/download/pack_names.h"

namespace pack_extract {
namespace {

struct Entry {
  std::string name;
  std::size_t size;
};

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool readExactly(FILE* file, void* into, std::size_t size) {
  return size == 0 || std::fread(into, 1, size, file) == size;
}

// Reads and checks the whole header; the file is left at the first entry's bytes.
bool readHeader(FILE* file, long long fileSize, std::size_t bufferSize,
                std::vector<Entry>& entries) {
  // unpack has already refused files under 4 bytes; otherwise fileSize - 4 below could go negative
  // and turn into a huge unsigned limit.
  unsigned char lengthBytes[4];
  if (!readExactly(file, lengthBytes, 4)) return false;
  // Each byte is widened before its shift, so a top byte of 0x80 or more cannot run into a sign
  // bit. Bytes 2C 01 00 00 give 44 + 256 = 300.
  unsigned long long headerLength = static_cast<unsigned long long>(lengthBytes[0]) |
                                    static_cast<unsigned long long>(lengthBytes[1]) << 8 |
                                    static_cast<unsigned long long>(lengthBytes[2]) << 16 |
                                    static_cast<unsigned long long>(lengthBytes[3]) << 24;
  // The header is held in memory: no larger than the pack, nor than the unpack buffer.
  if (headerLength > static_cast<unsigned long long>(fileSize - 4) || headerLength > bufferSize) {
    return false;
  }
  auto bytes = std::make_unique<unsigned char[]>(headerLength);
  if (!readExactly(file, bytes.get(), headerLength)) return false;
  DataBuffer header(bytes.release(), static_cast<int>(headerLength), false);

  // Bytes not yet claimed by an entry: a 100-byte file with a 20-byte header starts at 76.
  long long left = fileSize - 4 - static_cast<long long>(headerLength);
  std::string name;
  int size = 0;
  while (header.getPosition() < header.bufferLength()) {
    if (!pack_list::readRow(header, name, size)) return false;
    if (!pack_names::isPlainRelativeName(name)) return false;
    // The negative test comes first because the cast would turn -1 into a huge size. With 76 bytes
    // left, sizes 50 and 30 fail at the second: only 26 remain.
    if (size < 0 || static_cast<std::size_t>(size) > bufferSize || size > left) return false;
    left -= size;
    entries.push_back({name, static_cast<std::size_t>(size)});
  }
  return true;
}

bool unpack(const std::string& packPath, const std::string& target, unsigned char* buffer,
            std::size_t bufferSize) {
  File file(std::fopen(packPath.c_str(), "rb"));
  // The size is taken from the open handle, so it belongs to the very file being read.
  struct stat info;
  if (!file || ::fstat(fileno(file.get()), &info) != 0 || info.st_size < 4) return false;
  std::vector<Entry> entries;
  if (!readHeader(file.get(), info.st_size, bufferSize, entries)) return false;
  for (const Entry& entry : entries) {
    if (!readExactly(file.get(), buffer, entry.size)) return false;
    std::string path = target + entry.name;
    // For "a/b.png" the folder "a" is made first; a name without a slash goes straight into
    // target, which extract has made.
    if (size_t slash = entry.name.rfind('/'); slash != std::string::npos) {
      if (!entry::createFolder(target + entry.name.substr(0, slash))) return false;
    }
    if (!entry::writeFile(path, reinterpret_cast<const char*>(buffer),
                          static_cast<int>(entry.size))) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool extract(const std::string& packPath, const std::string& target, unsigned char* buffer,
             std::size_t bufferSize) {
  // Tested before anything is deleted, so an empty path never reaches removeFolder.
  if (!buffer || target.empty()) return false;
  // Starting from an empty folder keeps files of an earlier unpack from mixing with the new ones.
  entry::removeFolder(target);
  if (!entry::createFolder(target)) return false;
  if (unpack(packPath, target, buffer, bufferSize)) return true;
  entry::removeFolder(target);
  return false;
}

}  // namespace pack_extract
