#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CommandParser;

namespace turns {

// One entry of a menu text: "slot:NAME:label" or "slot:NAME:label:key".
struct MenuEntry {
  int slot = 0;  // 0 to 2; slot 0 is the rightmost button
  std::string name;
  std::string label;
  std::string key;
};

// The entries of a menu text (entries separated by '-', fields by ':', a trailing empty field
// not counted), in text order. An entry
// of fewer than three fields, or whose first field is not one digit 0 to 2, is skipped with a
// trace line; fields past the fourth are ignored.
std::vector<MenuEntry> parseMenu(std::string_view menu);

// The command names of an "auto" text (separated by '|'); empty names are dropped.
std::vector<std::string> parseAuto(std::string_view text);

// The state of one action button.
struct MenuButton {
  bool visible = false;
  int code = 0;  // the command id, its negative for a toggle (command 95's menus), 0 when unset
  std::string label;
  std::string key;
  bool ticked = false;
};

// The three action buttons of the table: what the menu texts make of them. A plain model: the
// table screen mirrors it onto its BottomMenu nodes.
class ActionMenu {
 public:
  static constexpr int kSlots = 3;

  // Shows a menu. The first visible ticked button is remembered, then every button is cleared.
  // When that button's command is named by autoText (and the menu is not one of toggles), the
  // code to send at once is returned and nothing is shown: the player ticked it in advance.
  // Otherwise every valid entry fills its slot (a toggle code when toggles is set), a button is
  // ticked again when it carries the remembered code and key, and nullopt is returned.
  std::optional<int> show(std::string_view menu, std::string_view autoText, bool toggles,
                          const CommandParser& names);
  // Every button gets code 0 and is hidden.
  void clear();
  // The first visible button whose code is id, or null.
  const MenuButton* has(int id) const;
  // A toggle was clicked: every visible button with that code flips its tick, every other
  // visible button is unticked.
  void toggle(int code);

  const MenuButton& button(int slot) const { return buttons_[static_cast<size_t>(slot)]; }
  // Takes a button's state as the view holds it (slots outside 0 to 2 are ignored).
  void setButton(int slot, const MenuButton& button);
  // The divider left of a slot's button (slots 1 and 2): shown when the button to its right is
  // visible and the menu is not one of toggles.
  bool dividerVisible(int slot) const;
  bool toggles() const { return toggles_; }

 private:
  std::array<MenuButton, kSlots> buttons_{};
  bool toggles_ = false;
};

}  // namespace turns
