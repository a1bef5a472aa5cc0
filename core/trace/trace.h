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

// Writes "<category> <text>" as one line. In either part C0 controls and DEL become spaces, C1
// controls (U+0080..U+009F) read "\u0085" and bytes that are not well-formed UTF-8 "\xff": a
// line is always valid UTF-8, and outside data can never split or forge one or move a terminal's
// cursor.
void emit(std::string_view category, std::string_view text);

}  // namespace trace
