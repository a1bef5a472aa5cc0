#include "core/trace/trace.h"

#include <memory>
#include <mutex>

namespace trace {
namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

Sink& currentSink() {
  static Sink sink;
  return sink;
}

void appendClean(std::string& line, std::string_view part) {
  for (char c : part) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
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
