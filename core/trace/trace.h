#pragma once

#include <functional>
#include <string>
#include <string_view>

// The host's trace: one line per thing worth following (packets, screen switches, toasts, shell
// calls). Nothing is written until the host installs a sink. Callers mask secrets themselves.
namespace trace {

// Receives each finished line, without the newline. Called on the emitting thread, one line at a
// time; the sink writes it out at once.
using Sink = std::function<void(const std::string& line)>;

void setSink(Sink sink);
bool enabled();

// Writes "<category> <text>" as one line; control characters in either part become spaces, so a
// line from outside data can never split or forge another.
void emit(std::string_view category, std::string_view text);

}  // namespace trace
