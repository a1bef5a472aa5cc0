/*
 * Runs the JNI shell against a real JVM inside the test process, in both directions. Outgoing
 * calls go from NativeUtil or javaShell() to static Java methods, whose log field is read and
 * emptied by takeLog. Incoming calls start in callJava, pass through Java into the registered
 * native methods, and end in the manager's event queue or in the edit box listener. SetUp
 * registers the natives and sets the VM before a test body runs; TearDown clears the listener and
 * the VM, which would otherwise outlast the fixture.
 */
#include "shell/jni_shell.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "core/native/native_util.h"
#include "shell/java_string.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_manager.h"

// A JVM in this process, with the test's NativeHelper (tests/shell/java) on its class path. One
// VM per process: it is made once and kept, each test resets the Java side's fields.
namespace {

// Returns null if the VM could not be made. The static initializer runs once, so a failure is
// remembered and not retried. The creating thread is attached to the VM, which is why SetUp can
// fetch its env with GetEnv alone.
JavaVM* startJvm() {
  static JavaVM* vm = [] {
    std::string classPath = std::string("-Djava.class.path=") + VEXMORA_JAVA_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        // The VM checks every JNI call and stops on misuse (a call over a pending exception,
        // a wrong type).
        {const_cast<char*>("-Xcheck:jni"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    // Makes creation fail on an option the VM does not know, instead of dropping it silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* made = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&made, &env, &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
    return made;
  }();
  return vm;
}

// env and the local reference in helper belong to the thread that runs the test; code on another
// thread needs its own env.
class JniShell : public ::testing::Test {
 protected:
  void SetUp() override {
    vm = startJvm();
    ASSERT_NE(vm, nullptr) << "the JVM did not start";
    ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
    helper = env->FindClass(jni_shell::kHelperClass);
    ASSERT_NE(helper, nullptr);
    // Must come before any callJava, since Java throws UnsatisfiedLinkError on a native method
    // that is not bound.
    ASSERT_TRUE(jni_shell::registerNatives(env, helper));
    jni_shell::setJavaVM(vm);
    setString("log", "");
    setBoolean("vexmora", true);
    setBoolean("network", false);
    screen.attach(manager.manager());
  }
  void TearDown() override {
    NativeUtil::setEditBoxListener(nullptr);
    jni_shell::setJavaVM(nullptr);
    // TearDown also runs after a failed SetUp, when env may still be null. The exception is
    // cleared so that it cannot leak into the next test on this thread.
    if (env) {
      EXPECT_FALSE(env->ExceptionCheck()) << "an exception was left pending";
      env->ExceptionClear();
      env->DeleteLocalRef(helper);
    }
  }

  // The Java side's log since the last take, one line per call.
  std::vector<std::string> takeLog() { return takeLog(helper); }
  // Only text closed by a newline counts: "a\nb\n" gives two lines, and a tail without one would
  // be dropped. The class is a parameter so that BareHelper's log can be read as well.
  std::vector<std::string> takeLog(jclass type) {
    jfieldID field = env->GetStaticFieldID(type, "log", "Ljava/lang/String;");
    auto text = static_cast<jstring>(env->GetStaticObjectField(type, field));
    std::vector<std::string> lines;
    std::string all = javaText(text);
    env->DeleteLocalRef(text);
    for (size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos;
         start = end + 1) {
      lines.push_back(all.substr(start, end - start));
    }
    jstring empty = env->NewStringUTF("");
    env->SetStaticObjectField(type, field, empty);
    env->DeleteLocalRef(empty);
    return lines;
  }
  // NewStringUTF takes modified UTF-8, which differs from UTF-8 for NUL and beyond the basic
  // plane, so keep value to plain text.
  void setString(const char* name, const char* value) {
    jstring text = env->NewStringUTF(value);
    env->SetStaticObjectField(helper, env->GetStaticFieldID(helper, name, "Ljava/lang/String;"),
                              text);
    env->DeleteLocalRef(text);
  }
  void setBoolean(const char* name, bool value) {
    env->SetStaticBooleanField(helper, env->GetStaticFieldID(helper, name, "Z"),
                               value ? JNI_TRUE : JNI_FALSE);
  }
  // A Java string made from its units, not through the shell's codec.
  jstring javaString(std::u16string_view units) {
    // Copies unit by unit, so even an unpaired surrogate would reach Java unchanged. The caller
    // must delete the returned local reference.
    std::vector<jchar> chars(units.begin(), units.end());
    return env->NewString(chars.data(), static_cast<jsize>(chars.size()));
  }
  // The length is taken from GetStringLength because the units may contain NUL. text must not be
  // null.
  std::string javaText(jstring text) {
    const jchar* chars = env->GetStringChars(text, nullptr);
    std::u16string units(chars, chars + env->GetStringLength(text));
    env->ReleaseStringChars(text, chars);
    return java_string::toUtf8(units);
  }
  // Runs a static void method of NativeHelper, as the shell's own code would.
  void callJava(const char* name, const char* signature, const jvalue* args = nullptr) {
    // A failed ASSERT leaves only this helper; the test body carries on. args needs one entry for
    // each parameter in the signature.
    jmethodID method = env->GetStaticMethodID(helper, name, signature);
    ASSERT_NE(method, nullptr) << name;
    env->CallStaticVoidMethodA(helper, method, args);
    ASSERT_FALSE(env->ExceptionCheck()) << name;
  }

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jclass helper = nullptr;
  test::ManagerEnv manager;
  test::RecordingScreen screen;
  test::FrameDriver frames;
};

TEST_F(JniShell, ActionsArriveWithTheirCodesAndStrings) {
  NativeUtil::callConsumRequest();
  NativeUtil::openUrl("http://example.test/?a=1");
  NativeUtil::sendSms("8785", "MK ti\xE1\xBA\xBFn");
  NativeUtil::requestIab("player", "gold", 3);
  NativeUtil::openDatePicker("05/03/2024");
  NativeUtil::vibrate(100);
  // Strings are logged as UTF-16 units in hex, so the count 3 arrives as the text [0033] and the
  // bytes E1 BA BF as the one unit 1EBF. vibrate uses the integer overload, logged as bare
  // numbers.
  const std::vector<std::string> expected = {
      "onAction 5 [] [] []",
      "onAction 6 [0068,0074,0074,0070,003A,002F,002F,0065,0078,0061,006D,0070,006C,0065,002E,"
      "0074,0065,0073,0074,002F,003F,0061,003D,0031] [] []",
      "onAction 9 [0038,0037,0038,0035] [004D,004B,0020,0074,0069,1EBF,006E] []",
      "onAction 19 [0070,006C,0061,0079,0065,0072] [0067,006F,006C,0064] [0033]",
      "onAction -1033 [0030,0035,002F,0030,0033,002F,0032,0030,0032,0034] [] []",
      "onAction 36 100 0",
  };
  EXPECT_EQ(takeLog(), expected);
}

TEST_F(JniShell, StringsReachJavaAsUtf16) {
  struct Case {
    const char* name;
    std::string text;
    const char* units;
  };
  // The "invalid bytes" literal is split because b is a hex digit and would be read as part of
  // \xAF.
  const Case cases[] = {
      {"emoji outside the basic plane", "\xF0\x9F\x98\x80!", "[D83D,DE00,0021]"},
      {"invalid bytes",
       "a\xFF\xC0\xAF"
       "b",
       "[0061,FFFD,FFFD,FFFD,0062]"},
      {"cut sequence", "ok\xE2\x82", "[006F,006B,FFFD,FFFD]"},
      {"nul inside", std::string("a\0b", 3), "[0061,0000,0062]"},
      {"empty", "", "[]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NativeUtil::sendScreenView(c.text);
    EXPECT_EQ(takeLog(),
              std::vector<std::string>{std::string("onAction 25 ") + c.units + " [] []"});
  }
}

TEST_F(JniShell, EditBoxOpensWithEveryArgument) {
  // 28.5 and 100.25 are exact in binary, so the logged text carries no rounding digits.
  NativeUtil::showEditBox(7, "\xF0\x9F\x98\x80", 28.5f, 6, 0, 16, 5, 640, 100.25f, 300, 60);
  EXPECT_EQ(takeLog(), std::vector<std::string>{
                           "showEditBox 7 [D83D,DE00] 28.5 6 0 16 5 640.0 100.25 300.0 60.0"});
}

TEST_F(JniShell, QueriesComeBackAsUtf8) {
  EXPECT_EQ(NativeUtil::getDeviceId(), "device-\xC3\xA4");
  EXPECT_EQ(NativeUtil::getGcmid(), "push-\xF0\x9F\x98\x80");
  EXPECT_EQ(NativeUtil::getPackage(), "lone-\xEF\xBF\xBD-surrogate");
  EXPECT_EQ(NativeUtil::getDeviceName(), std::string("Phone\0X", 7));
  EXPECT_EQ(javaShell().getData(5), "");  // Java returned null
  EXPECT_TRUE(NativeUtil::Vexmora());
  EXPECT_FALSE(NativeUtil::isNetworkAvailable());
  setBoolean("vexmora", false);
  setBoolean("network", true);
  EXPECT_FALSE(NativeUtil::Vexmora());
  EXPECT_TRUE(NativeUtil::isNetworkAvailable());
  // Four named getters, one getData and four flag queries make nine, so the repeated flag reads
  // went to Java again and not to a cached answer.
  EXPECT_EQ(takeLog().size(), 9u);
}

TEST_F(JniShell, AThrowingShellIsClearedAndTheNextCallWorks) {
  javaShell().onAction(666, "", "", "");
  // The shell shares this thread's env with its caller, so it has to clear the exception before it
  // returns.
  EXPECT_FALSE(env->ExceptionCheck());
  javaShell().onAction(666, 1, 2);
  EXPECT_EQ(javaShell().getData(666), "");
  EXPECT_FALSE(env->ExceptionCheck());
  NativeUtil::dismissAll();
  // The two throwing onAction calls leave no line, while getData is logged before it throws.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"getData 666", "onAction 8 [] [] []"}));
}

TEST_F(JniShell, MissingClassOrMethodsDoNothing) {
  // makeShell still returns a usable object when the class cannot be found, and the failed lookup
  // must leave no exception pending.
  auto missing = jni_shell::makeShell(vm, "core/global/util/NoSuchHelper");
  missing->onAction(6, "http://example.test", "", "");
  missing->onAction(36, 100, 0);
  missing->showEditBox(EditBoxRequest{});
  EXPECT_EQ(missing->getData(0), "");
  EXPECT_FALSE(missing->productMode());
  EXPECT_FALSE(missing->isNetworkAvailable());
  EXPECT_FALSE(env->ExceptionCheck());

  // A shell without the product-mode method reads as the Tolk build.
  auto bare = jni_shell::makeShell(vm, "core/global/util/BareHelper");
  bare->onAction(8, "", "", "");  // the one method it has
  bare->onAction(36, 100, 0);
  EXPECT_EQ(bare->getData(0), "");  // only getData(long)
  EXPECT_FALSE(bare->productMode());
  EXPECT_FALSE(bare->isNetworkAvailable());  // returns int, not boolean
  bare->showEditBox(EditBoxRequest{});
  EXPECT_FALSE(env->ExceptionCheck());
  jclass type = env->FindClass("core/global/util/BareHelper");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(takeLog(type), std::vector<std::string>{"onAction 8"});
  env->DeleteLocalRef(type);

  // With no VM at all.
  auto none = jni_shell::makeShell(nullptr, jni_shell::kHelperClass);
  none->onAction(8, "", "", "");
  EXPECT_EQ(none->getData(0), "");
  EXPECT_TRUE(takeLog().empty());
}

TEST_F(JniShell, AnotherThreadIsAttachedForTheCallAndDetachedAfter) {
  // Starts as JNI_OK so that the check fails if the worker never stores a state.
  jint stateAfter = JNI_OK;
  std::thread worker([&] {
    NativeUtil::openUrl("http://x");
    void* threadEnv = nullptr;
    // GetEnv reports whether the thread is attached without attaching it, so this sees what
    // openUrl left behind.
    stateAfter = vm->GetEnv(&threadEnv, JNI_VERSION_1_6);
  });
  worker.join();
  EXPECT_EQ(stateAfter, JNI_EDETACHED);
  EXPECT_EQ(takeLog(),
            std::vector<std::string>{"onAction 6 [0068,0074,0074,0070,003A,002F,002F,0078] [] []"});
}

TEST_F(JniShell, ProgramShellFollowsTheRegisteredVm) {
  EXPECT_EQ(jni_shell::javaVM(), vm);
  jni_shell::setJavaVM(nullptr);
  EXPECT_EQ(jni_shell::javaVM(), nullptr);
  NativeUtil::dismissAll();  // the no-op form again
  // SetUp set the Java field to true, so false can only come from the no-op form.
  EXPECT_FALSE(NativeUtil::Vexmora());
  EXPECT_TRUE(takeLog().empty());
  jni_shell::setJavaVM(vm);
  NativeUtil::dismissAll();
  EXPECT_EQ(takeLog(), std::vector<std::string>{"onAction 8 [] [] []"});
}

TEST_F(JniShell, DataCallbacksFromAJavaThreadReachTheQueue) {
  callJava("putDataFromJavaThread", "()V");
  // The count is checked straight after this call, so the Java method must not return before its
  // events are posted.
  EXPECT_EQ(manager.manager().eventQueueSize(), 6u);
  const std::vector<std::string> expected[] = {
      {"event -1013 token-\xF0\x9F\x98\x80"},
      {"event -1014 x\xEF\xBF\xBDy"},
      {"event -1015 "},
      {"event -1016 "},
      {std::string("event -1017 a\0b", 15)},
      {"event -1018  7 -3"},
  };
  // One step delivers one event, in the order posted. The length 15 in the NUL case is 12 for
  // "event -1017 " plus 3 for the text.
  for (const auto& frame : expected) {
    frames.step();
    EXPECT_EQ(screen.take(), frame);
  }
}

TEST_F(JniShell, EditBoxEventRunsTheListenerAtOnceOnTheCallingThread) {
  std::vector<std::string> seen;
  std::thread::id thread;
  // The listener refers to locals of this test, so it must not be called once the body has
  // returned.
  NativeUtil::setEditBoxListener(
      [&](int id, const std::string& text, const std::string& display, int count, int type) {
        seen.push_back(std::to_string(id) + "|" + text + "|" + display + "|" +
                       std::to_string(count) + "|" + std::to_string(type));
        thread = std::this_thread::get_id();
        if (type == 2) NativeUtil::hideKeyboard();  // a call back out, from inside Java's call
        return true;
      });
  jstring text = javaString(u"ti\u1EBFn");
  jstring display = javaString(u"\xD83D\xDE00");
  jvalue args[5];
  args[0].i = 4;
  args[1].l = text;
  args[2].l = display;
  args[3].i = 3;
  args[4].i = 0;
  callJava("editBoxEvent", "(ILjava/lang/String;Ljava/lang/String;II)V", args);
  // Null strings reach the listener as empty text, hence "4|||0|2"; args[0] still holds 4 from the
  // first call.
  args[1].l = nullptr;
  args[2].l = nullptr;
  args[3].i = 0;
  args[4].i = 2;
  callJava("editBoxEvent", "(ILjava/lang/String;Ljava/lang/String;II)V", args);
  // This thread is not inside a Java call that would free its local references on return, so they
  // are deleted by hand.
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(display);

  EXPECT_EQ(seen, (std::vector<std::string>{"4|ti\xE1\xBA\xBFn|\xF0\x9F\x98\x80|3|0", "4|||0|2"}));
  EXPECT_EQ(thread, std::this_thread::get_id());
  // Unlike the data callbacks, edit box events bypass the queue.
  EXPECT_EQ(manager.manager().eventQueueSize(), 0u);
  EXPECT_EQ(takeLog(), std::vector<std::string>{"onAction 29 [] [] []"});
}

}  // namespace
