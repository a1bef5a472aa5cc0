#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace test {

// Every screen and popup class of the program, each with a factory that builds it headless.
// A class registers itself once, from the test file that covers it:
//
//   VEXMORA_REGISTER_UI(kPopup, MessagePopup, [] { return MessagePopup::create(); });
//
// tests/ui/registry_test.cc builds each entry, starts and stops it in a running scene and checks
// what must hold for all of them.
// kWidget: a node that is neither; it is placed on a running screen and taken off again.
enum class UiKind { kScreen, kPopup, kWidget };

struct UiEntry {
  std::string name;
  UiKind kind;
  // A new autoreleased instance, or null when it cannot be built.
  std::function<engine::Node*()> factory;
};

class UiRegistry {
 public:
  static UiRegistry& instance();

  // A second entry of the same name is refused (false): names identify the classes.
  bool add(UiEntry entry);
  const std::vector<UiEntry>& entries() const { return entries_; }
  const UiEntry* find(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  std::vector<UiEntry> entries_;
};

// Registers at static initialisation.
struct UiRegistrar {
  UiRegistrar(std::string name, UiKind kind, std::function<engine::Node*()> factory);
};

}  // namespace test

#define VEXMORA_REGISTER_UI(kind, Class, factory)                                             \
  static const ::test::UiRegistrar vexmora_ui_registrar_##Class(#Class, ::test::UiKind::kind, \
                                                                factory)
