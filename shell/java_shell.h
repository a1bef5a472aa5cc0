#pragma once

#include <string>

// What the native edit box of the shell is opened with (NativeHelper.showEditBox): the field,
// its text and input settings, its centre (x in world space, y measured from the top of the
// visible area) and its size.
struct EditBoxRequest {
  int id = 0;
  std::string text;
  float fontSize = 0;
  int inputMode = 0;
  int inputFlag = 0;
  int maxLength = 0;
  int returnType = 0;
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  bool operator==(const EditBoxRequest&) const = default;
};

// The phone's Java shell as the program sees it: the static methods of
// core.global.util.NativeHelper. Strings are UTF-8 both ways. A shell that cannot make a call
// does nothing; a query it cannot answer returns "", false or 0. Calls come from the main thread.
//
// Three forms, one file each, chosen in CMake: the no-op form (no shell present), the JNI form
// (built where a JDK is found) and a recording form in the test support.
class JavaShell {
 public:
  virtual ~JavaShell() = default;

  // onAction(int, String, String, String)
  virtual void onAction(int code, const std::string& first, const std::string& second,
                        const std::string& third) = 0;
  // onAction(int, int, int)
  virtual void onAction(int code, int first, int second) = 0;
  // getData(int)
  virtual std::string getData(int code) = 0;
  // Vexmora(): the product mode, true for the Vexmora build.
  virtual bool productMode() = 0;
  // isNetworkAvailable()
  virtual bool isNetworkAvailable() = 0;
  // showEditBox(int, String, float, int, int, int, int, float, float, float, float)
  virtual void showEditBox(const EditBoxRequest& request) = 0;
};

// The shell in use: the one installed last, else the no-op form. Any thread.
JavaShell& javaShell();
// Not owned; null goes back to the no-op form. The JNI form installs itself when it is given
// the Java VM.
void setJavaShell(JavaShell* shell);
