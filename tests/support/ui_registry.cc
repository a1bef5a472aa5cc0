/*
 * Keeps a process-wide list of UI entries, filled by registrar objects and searched by name.
 */
#include "tests/support/ui_registry.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace test {

UiRegistry& UiRegistry::instance() {
  // Built on first use, so registrars in different files can run in any order; it is not deleted,
  // so it stays usable during exit.
  static UiRegistry* registry = new UiRegistry();
  return *registry;
}

bool UiRegistry::add(UiEntry entry) {
  if (find(entry.name)) return false;
  entries_.push_back(std::move(entry));
  return true;
}

const UiEntry* UiRegistry::find(const std::string& name) const {
  for (const UiEntry& entry : entries_) {
    // The pointer goes into the vector, so a later add may invalidate it.
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::vector<std::string> UiRegistry::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const UiEntry& entry : entries_) out.push_back(entry.name);
  return out;
}

UiRegistrar::UiRegistrar(std::string name, UiKind kind, std::function<engine::Node*()> factory) {
  // Kept for the message below, since name is moved from in the call.
  std::string copy = name;
  if (!UiRegistry::instance().add({std::move(name), kind, std::move(factory)})) {
    // Two classes under one name would hide one of them from the structural test.
    std::fprintf(stderr, "ui registry: %s registered twice\n", copy.c_str());
    std::abort();
  }
}

}  // namespace test
