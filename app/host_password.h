#pragma once

#include <optional>
#include <string>

struct HostOptions;

// The environment variable that may hold the saved login's password.
extern const char* const kPasswordVariable;

// Reads a password file: the first line of a regular file owned by the user that runs the host,
// with no permission for group or others (mode 0600 or 0400) and of at most kMaxPasswordFile
// bytes. nullopt with a reason in error (naming the file, never its content) otherwise, or when
// that line is empty.
constexpr size_t kMaxPasswordFile = 4096;
std::optional<std::string> readPasswordFile(const std::string& path, std::string& error);

// Fills options.password for a login given with --user: from --password-file when given, else
// from `environment` (the value of kPasswordVariable, null when unset). False with a reason in
// error when neither yields a password. Without --user nothing is read and it is true.
bool resolvePassword(HostOptions& options, const char* environment, std::string& error);
