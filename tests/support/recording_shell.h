#pragma once

#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "shell/java_shell.h"

namespace test {

// One call the program made to the shell: the Java method's name and its arguments by type,
// each in the order of the Java signature.
struct ShellCall {
  std::string method;
  std::vector<int> ints;
  std::vector<std::string> texts;
  std::vector<float> floats;

  bool operator==(const ShellCall&) const = default;
};
void PrintTo(const ShellCall& call, std::ostream* out);

// The shell for tests: while it lives it is the program's shell. It writes down every call
// (queries too) and answers the queries from its fields. The static functions play the shell's
// callbacks, through the same receiver as the JNI entry points.
class RecordingShell : public JavaShell {
 public:
  RecordingShell();
  ~RecordingShell() override;
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;

  void onAction(int code, const std::string& first, const std::string& second,
                const std::string& third) override;
  void onAction(int code, int first, int second) override;
  std::string getData(int code) override;
  bool productMode() override;
  bool isNetworkAvailable() override;
  void showEditBox(const EditBoxRequest& request) override;

  // The calls since the last take(), which forgets them.
  std::vector<ShellCall> take();

  // Answers; getData of a code not in data is "".
  std::map<int, std::string> data;
  bool vexmora = false;
  bool network = false;

  // nativePutData, nativePutData2, onEditBoxEvent.
  static void putData(int code, const std::string& text);
  static void putData2(int code, int value1, int value2);
  static void editBoxEvent(int id, const std::string& text, const std::string& display, int count,
                           int type);

 private:
  void record(ShellCall call);

  std::mutex mutex_;
  std::vector<ShellCall> calls_;
};

}  // namespace test
