#pragma once

#include <string>

#include "engine/scene/color_layer.h"
#include "engine/scene/label.h"
#include "ui/field/text_field.h"

// The on-screen text field, edited in place by a native input the shell lays over it. Opening
// sends the field's id, text, font size, modes, limits and screen rectangle to the shell
// (NativeUtil::showEditBox); the shell reports each change, return and close through
// onTextChanged. At most one such field is focused; while its text fits, a blinking cursor
// follows it; once the text is too wide the engine's own edit box takes over (editing).
//
// Fields in the scene are kept in a registry by id (holding a reference while in the scene), so
// events for a field that has left are dropped. Main thread only, except onShellEvent.
class AndroidTextField : public TextField {
 public:
  enum EventType { kTextChanged = 0, kReturn = 1, kClosed = 2 };

  AndroidTextField();

  void initData() override;
  void open() override;
  void onEnter() override;
  void onExit() override;

  int getId() const { return id_; }
  // The cursor is showing (blinking).
  bool isFocused() const { return cursorVisible_; }
  // The engine's edit box has taken over the input.
  bool isEditing() const { return editing_; }
  engine::ColorLayer* getCursor() const { return cursor_; }

  static AndroidTextField* getFocused();
  // Stops the focused field's cursor and asks the shell to hide its keyboard.
  static void close();

  // A shell event on the main thread: dropped (false) unless the field of that id is in the
  // scene and focused, and the type is one of EventType. The text is made safe first
  // (shell_text.h) and the count bounded.
  static bool onTextChanged(int id, const std::string& text, const std::string& display, int count,
                            int type);
  // A shell event from any thread: handled at once on the main thread; from another thread
  // handed over through the director's main-thread queue and taken in the next frame (true:
  // queued). The main thread is the one that made the first on-screen field.
  static bool onShellEvent(int id, const std::string& text, const std::string& display, int count,
                           int type);
  static bool onMainThread();

  const char* kindName() const override { return "AndroidTextField"; }

 private:
  void updateCursor(const std::string& display, int count);
  void showCursor(bool on);

  int id_;
  engine::ColorLayer* cursor_ = nullptr;  // a child
  engine::Ref<engine::Label> measureLabel_;
  bool cursorSized_ = false;
  bool cursorVisible_ = false;
  bool editing_ = false;
};
