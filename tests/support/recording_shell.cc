/*
 * Takes the place of the program's shell from construction to destruction and logs what is asked
 * of it. Each call becomes a ShellCall appended under the mutex; a query is logged first and then
 * answered from a public field, which the mutex does not cover. The static functions go the other
 * way, into the current shell receiver, and do nothing when there is none.
 */
#include "tests/support/recording_shell.h"

#include <utility>

#include "shell/shell_receiver.h"

namespace test {

void PrintTo(const ShellCall& call, std::ostream* out) {
  *out << call.method << "(";
  // Empty until the first value is printed, so two ints 1 and 2 give "(1, 2)". Values come out
  // grouped by type, not in signature order.
  const char* separator = "";
  for (int value : call.ints) *out << separator << value, separator = ", ";
  for (const auto& text : call.texts) *out << separator << '"' << text << '"', separator = ", ";
  for (float value : call.floats) *out << separator << value << "f", separator = ", ";
  *out << ")";
}

RecordingShell::RecordingShell() {
  setJavaShell(this);
}

RecordingShell::~RecordingShell() {
  // A shell installed later is left in place; only this object's own installation is undone.
  if (&javaShell() == this) setJavaShell(nullptr);
}

void RecordingShell::onAction(int code, const std::string& first, const std::string& second,
                              const std::string& third) {
  // The braces fill method, ints, texts and floats in that order; tests compare calls field by
  // field, so each argument must go into its type's list.
  record({"onAction", {code}, {first, second, third}, {}});
}

void RecordingShell::onAction(int code, int first, int second) {
  record({"onAction", {code, first, second}, {}, {}});
}

std::string RecordingShell::getData(int code) {
  record({"getData", {code}, {}, {}});
  auto found = data.find(code);
  return found == data.end() ? "" : found->second;
}

bool RecordingShell::productMode() {
  record({"Vexmora", {}, {}, {}});
  return vexmora;
}

bool RecordingShell::isNetworkAvailable() {
  record({"isNetworkAvailable", {}, {}, {}});
  return network;
}

void RecordingShell::showEditBox(const EditBoxRequest& r) {
  record({"showEditBox",
          {r.id, r.inputMode, r.inputFlag, r.maxLength, r.returnType},
          {r.text},
          {r.fontSize, r.x, r.y, r.width, r.height}});
}

std::vector<ShellCall> RecordingShell::take() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Returns the old list and leaves an empty one in a single locked step, so a call arriving
  // meanwhile lands in this take or the next.
  return std::exchange(calls_, {});
}

void RecordingShell::record(ShellCall call) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(std::move(call));
}

void RecordingShell::putData(int code, const std::string& text) {
  if (ShellReceiver* receiver = shellReceiver()) receiver->putData(code, text);
}

void RecordingShell::putData2(int code, int value1, int value2) {
  if (ShellReceiver* receiver = shellReceiver()) receiver->putData(code, value1, value2);
}

void RecordingShell::editBoxEvent(int id, const std::string& text, const std::string& display,
                                  int count, int type) {
  if (ShellReceiver* receiver = shellReceiver())
    receiver->editBoxEvent(id, text, display, count, type);
}

}  // namespace test
