#pragma once

#include <cstddef>
#include <string>

// A resource pack file:
//
//   offset  size          field
//   0       4             header length H, unsigned 32-bit little-endian
//   4       H             header: (string name, int size) records in DataBuffer form, until H
//                         bytes are read
//   4 + H   sum of sizes  the entries' bytes, one after the other in header order
//
// Bytes after the last entry are ignored.
namespace pack_extract {

// Unpacks the pack at packPath into target (a folder path ending in "/"): the folder is deleted
// and made again, then each entry becomes the file of its name there (subfolders made as
// needed). Each entry passes through `buffer`, so none may be larger than bufferSize.
//
// The pack is refused, the target folder deleted and false returned when: the header runs past
// the file or ends inside a record; an entry name is not a plain relative name
// (pack_names::isPlainRelativeName); a size is negative, above bufferSize or above what the
// pack still holds; or a read or write fails.
bool extract(const std::string& packPath, const std::string& target, unsigned char* buffer,
             std::size_t bufferSize);

}  // namespace pack_extract
