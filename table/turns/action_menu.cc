/*
 * Parses menu texts and keeps the state of the three action buttons. show is the main path: it
 * saves the ticked button, clears all of them, then either hands back the saved command for
 * sending or fills the slots from parseMenu. Toggle menus store the negated command id, and that
 * sign links a tick made in advance to the real command later.
 */
#include "table/turns/action_menu.h"

#include "core/protocol/command_parser.h"
#include "core/text/text_fields.h"
#include "core/trace/trace.h"

namespace turns {

std::vector<MenuEntry> parseMenu(std::string_view menu) {
  std::vector<MenuEntry> entries;
  for (const std::string& item : splitString(menu, '-')) {
    if (item.empty()) continue;
    std::vector<std::string> fields = splitString(item, ':');
    if (fields.size() < 3) {
      trace::emit("table", "menu entry skipped, fewer than three fields: " + item);
      continue;
    }
    // The length is tested first, so an empty first field is rejected before its first character
    // is read.
    if (fields[0].size() != 1 || fields[0][0] < '0' || fields[0][0] > '2') {
      trace::emit("table", "menu entry skipped, no slot 0 to 2: " + item);
      continue;
    }
    MenuEntry entry;
    entry.slot = fields[0][0] - '0';
    entry.name = fields[1];
    entry.label = fields[2];
    if (fields.size() > 3) entry.key = fields[3];
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<std::string> parseAuto(std::string_view text) {
  std::vector<std::string> names;
  for (std::string& name : splitString(text, '|')) {
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

std::optional<int> ActionMenu::show(std::string_view menu, std::string_view autoText, bool toggles,
                                    const CommandParser& names) {
  int tickedCode = 0;
  std::string tickedKey;
  // The tick has to be copied out before clear wipes the buttons.
  for (const MenuButton& b : buttons_) {
    if (b.visible && b.ticked) {
      tickedCode = b.code;
      tickedKey = b.key;
      break;
    }
  }
  clear();
  if (tickedCode != 0 && !toggles && !autoText.empty()) {
    // Toggle codes are negative, so negating one gives the command id back: a tick on -8 looks up
    // the name of 8.
    const std::string& name = names.getName(-tickedCode);
    for (const std::string& wanted : parseAuto(autoText)) {
      if (wanted == name) return -tickedCode;
    }
  }
  toggles_ = toggles;
  for (MenuEntry& entry : parseMenu(menu)) {
    // When two entries name the same slot, the later one overwrites every field of the earlier.
    MenuButton& b = buttons_[static_cast<size_t>(entry.slot)];
    int id = names.getName(entry.name);
    b.visible = true;
    b.code = toggles ? -id : id;
    b.label = std::move(entry.label);
    b.key = std::move(entry.key);
    // This keeps a tick alive when the same toggle menu is sent again.
    b.ticked = tickedCode != 0 && b.code == tickedCode && b.key == tickedKey;
  }
  return std::nullopt;
}

void ActionMenu::setButton(int slot, const MenuButton& button) {
  if (slot < 0 || slot >= kSlots) return;
  buttons_[static_cast<size_t>(slot)] = button;
  // A negative code raises the flag, but a positive one does not lower it; clear and show do that.
  if (button.visible && button.code < 0) toggles_ = true;
}

void ActionMenu::clear() {
  for (MenuButton& b : buttons_) b = MenuButton{};
  toggles_ = false;
}

const MenuButton* ActionMenu::has(int id) const {
  for (const MenuButton& b : buttons_) {
    if (b.visible && b.code == id) return &b;
  }
  return nullptr;
}

void ActionMenu::toggle(int code) {
  for (MenuButton& b : buttons_) {
    if (!b.visible) continue;
    // Keys are not compared here, so two buttons sharing a code flip together.
    b.ticked = b.code == code ? !b.ticked : false;
  }
}

bool ActionMenu::dividerVisible(int slot) const {
  // Slot 0 has no button to its right, and refusing it also keeps the index below from going to
  // -1.
  if (slot < 1 || slot >= kSlots || toggles_) return false;
  return buttons_[static_cast<size_t>(slot)].visible &&
         buttons_[static_cast<size_t>(slot - 1)].visible;
}

}  // namespace turns
