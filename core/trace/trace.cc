/*
 * Cleans trace lines and passes them to one process-wide sink. setSink, enabled and emit share a
 * mutex, so the sink is not swapped during a call. emit holds it while the sink runs, so a sink
 * must not call these functions itself: std::mutex is not recursive.
 */
#include "core/trace/trace.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/text/utf.h"

namespace trace {
namespace {

std::mutex& sinkMutex() {
  // Built on first use, so it is ready even for a call from another file's static initialiser.
  static std::mutex mutex;
  return mutex;
}

Sink& currentSink() {
  static Sink sink;
  return sink;
}

void appendEscape(std::string& line, const char* format, unsigned value) {
  char escape[8];
  std::snprintf(escape, sizeof escape, format, value);
  line += escape;
}

// C0 controls and DEL become spaces, C1 controls "\u0080".."\u009f", and every byte that does
// not start a well-formed UTF-8 sequence "\xNN"; the rest is copied as it is.
void appendClean(std::string& line, std::string_view part) {
  size_t pos = 0;
  while (pos < part.size()) {
    const auto byte = static_cast<unsigned char>(part[pos]);
    if (byte < 0x80) {
      line += byte < 0x20 || byte == 0x7f ? ' ' : static_cast<char>(byte);
      ++pos;
      continue;
    }
    char32_t point = 0;
    const size_t length = text::decodeUtf8(part, pos, point);
    if (length == 0) {
      appendEscape(line, "\\x%02x", byte);
      // Skips one byte only, so a valid sequence right after a bad byte is still copied.
      ++pos;
    } else if (point <= 0x9f) {
      appendEscape(line, "\\u%04x", static_cast<unsigned>(point));
      pos += length;
    } else {
      line.append(part, pos, length);
      pos += length;
    }
  }
}

}  // namespace

void setSink(Sink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  currentSink() = std::move(sink);
}

bool enabled() {
  std::lock_guard<std::mutex> lock(sinkMutex());
  return static_cast<bool>(currentSink());
}

void emit(std::string_view category, std::string_view text) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  if (!currentSink()) return;
  std::string line;
  line.reserve(category.size() + 1 + text.size());
  appendClean(line, category);
  line += ' ';
  appendClean(line, text);
  currentSink()(line);
}

}  // namespace trace
