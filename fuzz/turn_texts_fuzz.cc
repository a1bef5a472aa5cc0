// A turn's server texts: the menu, the "auto" list and the clock time. Line one is a menu, line
// two an earlier menu of toggles whose buttons are all ticked in turn, line three the auto
// list, line four a clock time. Whatever the bytes, every shown button has a slot's worth of
// state, an auto send names a code that was ticked, and a clock has 0 <= remaining <= total.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/command_parser.h"
#include "table/turns/action_menu.h"
#include "table/turns/clock_time.h"

namespace {

std::string_view line(std::string_view& rest) {
  size_t newline = rest.find('\n');
  std::string_view first = rest.substr(0, newline);
  rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
  return first;
}

const CommandParser& names() {
  static const CommandParser parser([] {
    std::vector<std::string> table = {"key", "ready", "FIRECARD", "unpick", "fold", "check"};
    for (int i = static_cast<int>(table.size()); i < 100; ++i)
      table.push_back("c" + std::to_string(i));
    return table;
  }());
  return parser;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view menuText = line(rest);
  std::string_view toggleText = line(rest);
  std::string_view autoText = line(rest);
  std::string_view clockText = line(rest);

  for (const turns::MenuEntry& entry : turns::parseMenu(menuText)) {
    if (entry.slot < 0 || entry.slot >= turns::ActionMenu::kSlots) std::abort();
  }
  turns::ActionMenu menu;
  menu.show(toggleText, "", true, names());
  for (int slot = 0; slot < turns::ActionMenu::kSlots; ++slot) {
    const turns::MenuButton& b = menu.button(slot);
    if (b.visible && b.code > 0) std::abort();  // a toggle's code is never positive
    if (b.visible && !b.ticked) menu.toggle(b.code);
  }
  bool anyTicked = false;
  int tickedCode = 0;
  for (int slot = 0; slot < turns::ActionMenu::kSlots; ++slot) {
    if (menu.button(slot).visible && menu.button(slot).ticked && !anyTicked) {
      anyTicked = true;
      tickedCode = menu.button(slot).code;
    }
  }
  std::optional<int> sent = menu.show(menuText, autoText, false, names());
  if (sent) {
    if (!anyTicked || *sent != -tickedCode) std::abort();
    for (int slot = 0; slot < turns::ActionMenu::kSlots; ++slot) {
      if (menu.button(slot).visible) std::abort();
    }
  }
  menu.clear();
  if (menu.has(0)) std::abort();

  for (std::string_view common : {std::string_view(), clockText}) {
    std::optional<turns::ClockPlan> clock =
        turns::planClock(common.empty() ? clockText : "", common, 12);
    if (clock && !(clock->total > 0 && clock->remaining >= 0 && clock->remaining <= clock->total)) {
      std::abort();
    }
  }
  return 0;
}
