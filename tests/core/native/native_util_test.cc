/*
 * Checks the traffic between NativeUtil and the platform shell in both directions, with a
 * RecordingShell in place of the real one. Outward, a NativeUtil call becomes a recorded ShellCall
 * that the test takes and compares. Inward, data callbacks are queued in the manager and reach the
 * screen as local events, one per frame, whereas edit box events go straight to a listener on the
 * calling thread. A shell has to be installed for outward calls and a manager has to exist for
 * data callbacks; otherwise they are dropped.
 */
#include "core/native/native_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/config/settings_keys.h"
#include "core/trace/trace.h"
#include "engine/platform/settings_store.h"
#include "shell/java_shell.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_screen.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"

namespace {

using test::RecordingShell;
using test::ShellCall;

// Builds the expected record in the order method name, integers, strings, floats. An action always
// carries three strings, so the ones a call does not use are expected as empty.
ShellCall action(int code, std::string first = "", std::string second = "",
                 std::string third = "") {
  return {"onAction", {code}, {first, second, third}, {}};
}

struct ActionCase {
  const char* name;
  // The call is wrapped so that it runs inside the loop, once the shell is installed, and not
  // while the table is being built.
  std::function<void()> call;
  ShellCall expected;
};

TEST(NativeUtil, EachActionSendsItsCodeAndStrings) {
  // Some arguments change form on the way. requestIab sends its number as text in the third
  // string, so -12 arrives as "-12"; shareImage passes on just the path, without 0 and 768.
  // vibrate and showEditBox are spelled out because they do not have the shape action() builds:
  // showEditBox groups its arguments by type, with the font size 28.5 moving behind the integers.
  const ActionCase cases[] = {
      {"callConsumRequest", [] { NativeUtil::callConsumRequest(); }, action(5)},
      {"openUrl", [] { NativeUtil::openUrl("http://example.test/a?b=1"); },
       action(6, "http://example.test/a?b=1")},
      {"call", [] { NativeUtil::call("1900 6868"); }, action(7, "1900 6868")},
      {"dismissAll", [] { NativeUtil::dismissAll(); }, action(8)},
      {"sendSms", [] { NativeUtil::sendSms("8785", "MK user"); }, action(9, "8785", "MK user")},
      {"selectPhoto", [] { NativeUtil::selectPhoto(); }, action(10)},
      {"openWebview", [] { NativeUtil::openWebview("Title", "", "<b>page</b>"); },
       action(11, "Title", "", "<b>page</b>")},
      {"facebookLogin", [] { NativeUtil::facebookLogin(); }, action(12)},
      {"logoutFacebook", [] { NativeUtil::logoutFacebook(); }, action(13)},
      {"consumeIab", [] { NativeUtil::consumeIab("{\"orderId\":\"GPA.1\"}"); },
       action(18, "{\"orderId\":\"GPA.1\"}")},
      {"requestIab", [] { NativeUtil::requestIab("player", "gold_1", 3); },
       action(19, "player", "gold_1", "3")},
      {"requestIab negative", [] { NativeUtil::requestIab("", "", -12); },
       action(19, "", "", "-12")},
      {"shareImage", [] { NativeUtil::shareImage("/home/pkscr.jpg", 0, 768); },
       action(24, "/home/pkscr.jpg")},
      {"sendScreenView", [] { NativeUtil::sendScreenView("HomeScreen"); },
       action(25, "HomeScreen")},
      {"hideKeyboard", [] { NativeUtil::hideKeyboard(); }, action(29)},
      {"requestFbFriend", [] { NativeUtil::requestFbFriend(); }, action(38)},
      {"inviteFbFriends", [] { NativeUtil::inviteFbFriends("11,22,"); }, action(39, "11,22,")},
      {"openDatePicker", [] { NativeUtil::openDatePicker("05/03/2024"); },
       action(-1033, "05/03/2024")},
      {"vibrate", [] { NativeUtil::vibrate(100); }, {"onAction", {36, 100, 0}, {}, {}}},
      {"showEditBox",
       [] { NativeUtil::showEditBox(7, "Tiến lên", 28.5f, 6, 0, 16, 5, 640, 100.25f, 300, 60); },
       {"showEditBox", {7, 6, 0, 16, 5}, {"Tiến lên"}, {28.5f, 640, 100.25f, 300, 60}}},
  };
  RecordingShell shell;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.call();
    // take() also empties the record, so the comparison with a one-element list shows that each
    // case made exactly one shell call.
    EXPECT_EQ(shell.take(), std::vector<ShellCall>{c.expected});
  }
}

TEST(NativeUtil, QueriesAskTheShellByCode) {
  RecordingShell shell;
  // Answers are keyed by the code the query sends, so a query with the wrong code would read
  // another entry.
  shell.data = {{0, "device-42"}, {1, "push-id"}, {2, "vn.example.app"}, {20, "Phone X"}};
  shell.vexmora = true;
  shell.network = true;
  EXPECT_EQ(NativeUtil::getDeviceId(), "device-42");
  EXPECT_EQ(NativeUtil::getGcmid(), "push-id");
  EXPECT_EQ(NativeUtil::getPackage(), "vn.example.app");
  EXPECT_EQ(NativeUtil::getDeviceName(), "Phone X");
  EXPECT_TRUE(NativeUtil::Vexmora());
  EXPECT_TRUE(NativeUtil::isNetworkAvailable());
  const std::vector<ShellCall> expected = {
      {"getData", {0}, {}, {}},  {"getData", {1}, {}, {}}, {"getData", {2}, {}, {}},
      {"getData", {20}, {}, {}}, {"Vexmora", {}, {}, {}},  {"isNetworkAvailable", {}, {}, {}},
  };
  EXPECT_EQ(shell.take(), expected);

  // Changing the answers after the first round shows that NativeUtil asks again each time and
  // keeps no copy of "device-42".
  shell.data.clear();
  shell.vexmora = false;
  EXPECT_EQ(NativeUtil::getDeviceId(), "");
  EXPECT_FALSE(NativeUtil::Vexmora());
}

TEST(NativeUtil, WithoutAShellCallsDoNothingAndQueriesAreEmpty) {
  {
    RecordingShell gone;  // installed, then removed again
  }
  NativeUtil::openUrl("http://example.test");
  NativeUtil::vibrate(100);
  NativeUtil::showEditBox(1, "text", 20, 0, 0, 10, 1, 0, 0, 10, 10);
  // With no shell to answer, text queries give an empty string and yes-or-no queries give false,
  // so callers need no check of their own.
  EXPECT_EQ(NativeUtil::getDeviceId(), "");
  EXPECT_EQ(NativeUtil::getGcmid(), "");
  EXPECT_EQ(NativeUtil::getPackage(), "");
  EXPECT_EQ(NativeUtil::getDeviceName(), "");
  EXPECT_FALSE(NativeUtil::Vexmora());
  EXPECT_FALSE(NativeUtil::isNetworkAvailable());
}

TEST(NativeUtil, DistributorIdsComeFromTheSettings) {
  test::ManagerEnv env;
  RecordingShell shell;
  // These are the values when the store has no entry for the keys.
  EXPECT_EQ(NativeUtil::getDtid(), "1");
  EXPECT_EQ(NativeUtil::getSpid(), "0");
  auto& store = engine::SettingsStore::getInstance();
  store.setString(settings_key::kAdata1, "77");
  store.setString(settings_key::kAdata2, "5");
  EXPECT_EQ(NativeUtil::getDtid(), "77");
  EXPECT_EQ(NativeUtil::getSpid(), "5");
  // Reading "77" again after the settings are reopened shows that the value was stored and is not
  // just held in memory.
  env.reopenSettings();
  EXPECT_EQ(NativeUtil::getDtid(), "77");
  EXPECT_TRUE(shell.take().empty());  // never asked of the shell
}

TEST(NativeUtil, TraceNamesTheCallButNotItsStrings) {
  RecordingShell shell;
  std::vector<std::string> lines;
  // The sink refers to the local vector, so it has to be removed before the test returns.
  trace::setSink([&](const std::string& line) { lines.push_back(line); });
  NativeUtil::sendSms("0912345678", "secret text");
  NativeUtil::getDeviceId();
  NativeUtil::Vexmora();
  trace::setSink(nullptr);
  // An action is traced as method and code. The phone number and the message text must stay out of
  // the log.
  EXPECT_EQ(lines,
            (std::vector<std::string>{"shell onAction 9", "shell getData 0", "shell Vexmora"}));
}

// Members are destroyed in reverse order, so the screen and the frame driver go before the
// environment that owns the manager.
class ShellCallbacks : public ::testing::Test {
 protected:
  void SetUp() override { screen.attach(env.manager()); }
  // The listener is held by NativeUtil and not by the fixture. Left in place, it would outlive the
  // test's locals that it captured by reference.
  void TearDown() override { NativeUtil::setEditBoxListener(nullptr); }

  test::ManagerEnv env;
  test::RecordingScreen screen;
  test::FrameDriver frames;
};

TEST_F(ShellCallbacks, DataCallbacksBecomeLocalEventsOnePerFrame) {
  RecordingShell::putData(-1013, "token-abc");
  RecordingShell::putData(-1011, "");
  RecordingShell::putData(-5, std::string("a\0b", 3));
  RecordingShell::putData2(-900, 7, -3);
  // The expected length 12 is 6 for "event ", 3 for "-5 " and 3 for the bytes a, zero, b; without
  // it the string would end at the zero. The double space in the last entry is the empty text of
  // an event that carries two integers.
  const std::vector<std::string> expected[] = {{"event -1013 token-abc"},
                                               {"event -1011 "},
                                               {std::string("event -5 a\0b", 12)},
                                               {"event -900  7 -3"}};
  for (const auto& frame : expected) {
    frames.step();
    EXPECT_EQ(screen.take(), frame);
  }
}

TEST_F(ShellCallbacks, DataFromAnotherThreadIsQueuedForTheMainThread) {
  std::thread shellThread([] {
    for (int i = 0; i < 50; ++i) RecordingShell::putData(-700, std::to_string(i));
    RecordingShell::putData2(-701, 1, 2);
  });
  // Joining first means all 51 events are queued before the count is read and before the main
  // thread takes the first one.
  shellThread.join();
  EXPECT_EQ(env.manager().eventQueueSize(), 51u);
  // One event is handled per frame, so 51 events need 51 steps, and they must come out in the
  // order they were queued.
  frames.step(51);
  auto calls = screen.take();
  ASSERT_EQ(calls.size(), 51u);
  EXPECT_EQ(calls.front(), "event -700 0");
  EXPECT_EQ(calls[49], "event -700 49");
  EXPECT_EQ(calls.back(), "event -701  1 2");
}

TEST_F(ShellCallbacks, EditBoxEventsGoToTheListenerAtOnceOnTheCallingThread) {
  struct Event {
    int id;
    std::string text, display;
    int count, type;
    std::thread::id thread;
  };
  std::vector<Event> events;
  // The listener's return value travels back through onEditBoxEvent: id 3 gives true, id 4 gives
  // false although the listener did run.
  NativeUtil::setEditBoxListener(
      [&](int id, const std::string& text, const std::string& display, int count, int type) {
        events.push_back({id, text, display, count, type, std::this_thread::get_id()});
        return id == 3;
      });
  RecordingShell::editBoxEvent(3, "abc", "ab", 2, 0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text, "abc");
  EXPECT_EQ(events[0].display, "ab");
  EXPECT_EQ(events[0].count, 2);
  EXPECT_EQ(events[0].type, 0);
  EXPECT_EQ(events[0].thread, std::this_thread::get_id());
  EXPECT_EQ(env.manager().eventQueueSize(), 0u);  // never queued

  EXPECT_TRUE(NativeUtil::onEditBoxEvent(3, "", "", 0, 1));
  EXPECT_FALSE(NativeUtil::onEditBoxEvent(4, "", "", 0, 2));
  NativeUtil::setEditBoxListener(nullptr);
  EXPECT_FALSE(NativeUtil::onEditBoxEvent(3, "x", "x", 1, 0));
  RecordingShell::editBoxEvent(3, "dropped", "", 0, 0);
  // One event came from the shell and two from the direct calls; the two sent after the listener
  // was removed are not recorded.
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(ShellCallbacks, AListenerMayReplaceItselfDuringItsCall) {
  int calls = 0;
  NativeUtil::setEditBoxListener([&](int, const std::string&, const std::string&, int, int) {
    ++calls;
    // The function being removed is the one running, so it must stay alive until it returns. Its
    // true still reaches the caller, and the next event finds no listener and gives false.
    NativeUtil::setEditBoxListener(nullptr);
    return true;
  });
  EXPECT_TRUE(NativeUtil::onEditBoxEvent(1, "", "", 0, 2));
  EXPECT_FALSE(NativeUtil::onEditBoxEvent(1, "", "", 0, 2));
  EXPECT_EQ(calls, 1);
}

TEST(ShellCallbacksWithoutManager, AreDropped) {
  {
    test::ManagerEnv env;  // the manager comes and goes
  }
  // A manager has existed but is gone, so these must not reach the destroyed object.
  RecordingShell::putData(-1013, "token");
  RecordingShell::putData2(-900, 1, 2);
  EXPECT_EQ(SuperManager::getInstance(), nullptr);
  test::ManagerEnv env;
  // The dropped events are not held back for a later manager: the new one starts with an empty
  // queue.
  EXPECT_EQ(env.manager().eventQueueSize(), 0u);
}

}  // namespace
