#pragma once

#include <string>

namespace entry {

// Reads the whole file at path into a new buffer (delete[] it). Returns the length, or 0 with
// data set to null when the file is missing, empty, unreadable or larger than an int can count.
int readFile(const std::string& path, char*& data);

// Writes the bytes to a temporary file beside path and renames it over path, so a reader sees
// either the old or the whole new file. False when length is negative or anything fails.
bool writeFile(const std::string& path, const char* data, int length);

// True when the folder exists or was created, missing parents included. New folders are made
// owner-only (0700): they hold the player's own files.
bool createFolder(const std::string& path);

// Removes the folder and everything under it, in-process. Symbolic links inside are removed as
// links; what they point to is left alone. True when nothing is left at path; false for an empty
// path, the root, or a path that is not a folder (which stays untouched).
bool removeFolder(const std::string& path);

}  // namespace entry
