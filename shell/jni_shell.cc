/*
 * Carries calls both ways between the program and Java. Outbound, a JniShell method builds a Call,
 * whose CallEnv attaches the thread if needed and opens a local frame; the Call then looks up
 * class and method, the arguments are converted and the static method runs. Leaving the method
 * destroys the Call, which clears the exception, pops the frame and detaches. Inbound, the
 * exported native functions convert their strings and hand them to the installed ShellReceiver.
 * Until a VM has been stored, outbound calls do nothing and queries return their empty value.
 */
#include "shell/jni_shell.h"

#include <atomic>
#include <climits>
#include <vector>

#include "shell/java_string.h"
#include "shell/shell_receiver.h"

namespace jni_shell {
namespace {

// The JNI environment of the calling thread for the length of one call: attached when it was
// not, with a local frame so a thread that stays attached keeps no references.
class CallEnv {
 public:
  // Each early return leaves env_ null, which is how get() tells the caller that no call can be
  // made.
  explicit CallEnv(JavaVM* vm) : vm_(vm) {
    if (!vm_) return;
    void* env = nullptr;
    jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
      if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return;
      // Set only when this object did the attaching, so a thread that was already attached stays
      // attached after the call.
      attached_ = true;
    } else if (state != JNI_OK) {
      return;
    }
    auto* jni = static_cast<JNIEnv*>(env);
    // An exception the caller left pending is theirs; no JNI call is allowed over it.
    if (jni->ExceptionCheck()) return;
    // Room for 16 local references; the busiest call here, onAction with texts, makes four: the
    // class and three strings.
    if (jni->PushLocalFrame(16) != JNI_OK) {
      jni->ExceptionClear();
      return;
    }
    env_ = jni;
  }
  // An exception thrown by the called method is cleared here, which is why the void calls do not
  // check for one. The frame is popped before the detach because env_ is no longer valid after it.
  // The detach does not depend on env_: a thread attached just before the frame failed must still
  // be let go.
  ~CallEnv() {
    if (env_) {
      env_->ExceptionClear();
      env_->PopLocalFrame(nullptr);
    }
    if (attached_) vm_->DetachCurrentThread();
  }
  // A copy would pop the frame and detach the thread a second time.
  CallEnv(const CallEnv&) = delete;
  CallEnv& operator=(const CallEnv&) = delete;

  JNIEnv* get() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

// A Java string of our UTF-8 text, or null (exception cleared) when Java cannot make it.
jstring toJava(JNIEnv* env, const std::string& text) {
  std::u16string units = java_string::fromUtf8(text);
  // NewString takes its length as a signed 32-bit jsize, so a longer text would wrap in the cast
  // below.
  if (units.size() > static_cast<size_t>(INT_MAX)) return nullptr;
  // jchar and char16_t are distinct types, so the units are copied instead of casting the pointer.
  std::vector<jchar> chars(units.begin(), units.end());
  jstring result = env->NewString(chars.data(), static_cast<jsize>(chars.size()));
  if (!result) env->ExceptionClear();
  return result;
}

// A null Java string becomes "", so receivers cannot tell it from an empty one.
std::string fromJava(JNIEnv* env, jstring text) {
  if (!text) return "";
  jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) {
    env->ExceptionClear();
    return "";
  }
  std::u16string units(chars, chars + (length > 0 ? length : 0));
  // The units were copied above; chars must not be read after this release.
  env->ReleaseStringChars(text, chars);
  return java_string::toUtf8(units);
}

// Keeps no JNI references between calls, just the VM and the class name, so nothing here is tied
// to one thread. The VM is atomic because setVM may run while another thread starts a call.
class JniShell final : public JavaShell {
 public:
  JniShell(JavaVM* vm, std::string className) : vm_(vm), className_(std::move(className)) {}

  void setVM(JavaVM* vm) { vm_.store(vm, std::memory_order_release); }
  JavaVM* vm() const { return vm_.load(std::memory_order_acquire); }

  void onAction(int code, const std::string& first, const std::string& second,
                const std::string& third) override {
    Call call(*this, "onAction", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!call) return;
    jvalue args[4];
    args[0].i = code;
    const std::string* texts[] = {&first, &second, &third};
    for (int i = 0; i < 3; ++i) {
      args[i + 1].l = toJava(call.env(), *texts[i]);
      // One text that cannot be converted drops the whole call; Java never sees a null in its
      // place.
      if (!args[i + 1].l) return;
    }
    call.env()->CallStaticVoidMethodA(call.type(), call.method(), args);
  }

  void onAction(int code, int first, int second) override {
    Call call(*this, "onAction", "(III)V");
    if (!call) return;
    jvalue args[3];
    args[0].i = code;
    args[1].i = first;
    args[2].i = second;
    call.env()->CallStaticVoidMethodA(call.type(), call.method(), args);
  }

  std::string getData(int code) override {
    Call call(*this, "getData", "(I)Ljava/lang/String;");
    if (!call) return "";
    jvalue args[1];
    args[0].i = code;
    jobject result = call.env()->CallStaticObjectMethodA(call.type(), call.method(), args);
    // Checked before the result is touched: after a throw it has no meaning, and reading a string
    // is not allowed with an exception pending. The string is copied out before the Call's frame
    // frees it.
    if (call.env()->ExceptionCheck()) return "";
    return fromJava(call.env(), static_cast<jstring>(result));
  }

  bool productMode() override { return booleanQuery("Vexmora"); }

  bool isNetworkAvailable() override { return booleanQuery("isNetworkAvailable"); }

  void showEditBox(const EditBoxRequest& request) override {
    Call call(*this, "showEditBox", "(ILjava/lang/String;FIIIIFFFF)V");
    if (!call) return;
    jvalue args[11];
    args[0].i = request.id;
    args[1].l = toJava(call.env(), request.text);
    if (!args[1].l) return;
    args[2].f = request.fontSize;
    args[3].i = request.inputMode;
    args[4].i = request.inputFlag;
    args[5].i = request.maxLength;
    args[6].i = request.returnType;
    args[7].f = request.x;
    args[8].f = request.y;
    args[9].f = request.width;
    args[10].f = request.height;
    call.env()->CallStaticVoidMethodA(call.type(), call.method(), args);
  }

 private:
  // One static method, looked up for this call; false when the thread, class or method is
  // not there.
  class Call {
   public:
    // method_ is filled last, so testing it alone proves that the environment and the class are
    // there too.
    Call(const JniShell& shell, const char* name, const char* signature) : env_(shell.vm()) {
      JNIEnv* env = env_.get();
      if (!env) return;
      type_ = env->FindClass(shell.className_.c_str());
      if (!type_) {
        env->ExceptionClear();
        return;
      }
      method_ = env->GetStaticMethodID(type_, name, signature);
      if (!method_) env->ExceptionClear();
    }
    explicit operator bool() const { return method_ != nullptr; }
    JNIEnv* env() const { return env_.get(); }
    jclass type() const { return type_; }
    jmethodID method() const { return method_; }

   private:
    CallEnv env_;
    // A local reference in env_'s frame, valid no longer than this Call.
    jclass type_ = nullptr;
    jmethodID method_ = nullptr;
  };

  bool booleanQuery(const char* name) {
    Call call(*this, name, "()Z");
    if (!call) return false;
    jboolean result = call.env()->CallStaticBooleanMethodA(call.type(), call.method(), nullptr);
    // A throw and a Java false both come back as false.
    return !call.env()->ExceptionCheck() && result == JNI_TRUE;
  }

  std::atomic<JavaVM*> vm_;
  const std::string className_;
};

// Static, so the pointer given to setJavaShell stays valid after setJavaVM returns.
JniShell& programShell() {
  static JniShell shell(nullptr, kHelperClass);
  return shell;
}

// The receiver runs program code; nothing thrown here may cross into Java.
template <typename F>
void deliver(F&& f) {
  try {
    // The strings are converted inside f, so a failed conversion is caught here as well, and with
    // no receiver none is made.
    if (ShellReceiver* receiver = shellReceiver()) f(*receiver);
  } catch (...) {
  }
}

}  // namespace

void setJavaVM(JavaVM* vm) {
  JniShell& shell = programShell();
  // Stored before the shell is installed, so a thread that picks the shell up finds its VM. On
  // null, the shell is taken out only if it is the one in use; another installed shell stays.
  shell.setVM(vm);
  if (vm) {
    setJavaShell(&shell);
  } else if (&javaShell() == &shell) {
    setJavaShell(nullptr);
  }
}

JavaVM* javaVM() {
  return programShell().vm();
}

std::unique_ptr<JavaShell> makeShell(JavaVM* vm, std::string className) {
  return std::make_unique<JniShell>(vm, std::move(className));
}

}  // namespace jni_shell

extern "C" {

JNIEXPORT void JNICALL Java_core_global_util_NativeHelper_nativePutData(JNIEnv* env, jclass,
                                                                        jint code, jstring text) {
  jni_shell::deliver(
      [&](ShellReceiver& receiver) { receiver.putData(code, jni_shell::fromJava(env, text)); });
}

JNIEXPORT void JNICALL Java_core_global_util_NativeHelper_nativePutData2(JNIEnv*, jclass, jint code,
                                                                         jint value1, jint value2) {
  jni_shell::deliver([&](ShellReceiver& receiver) { receiver.putData(code, value1, value2); });
}

JNIEXPORT void JNICALL Java_core_global_util_NativeHelper_onEditBoxEvent(JNIEnv* env, jclass,
                                                                         jint id, jstring text,
                                                                         jstring display,
                                                                         jint count, jint type) {
  jni_shell::deliver([&](ShellReceiver& receiver) {
    receiver.editBoxEvent(id, jni_shell::fromJava(env, text), jni_shell::fromJava(env, display),
                          count, type);
  });
}

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  jni_shell::setJavaVM(vm);
  return JNI_VERSION_1_6;
}

}  // extern "C"

namespace jni_shell {

bool registerNatives(JNIEnv* env, jclass helper) {
  // Each signature must match the C++ parameters after env and class: (I, String, String, I, I) is
  // jint, jstring, jstring, jint, jint. The count passed to RegisterNatives must follow the
  // table's length.
  JNINativeMethod methods[] = {
      {const_cast<char*>("nativePutData"), const_cast<char*>("(ILjava/lang/String;)V"),
       reinterpret_cast<void*>(&Java_core_global_util_NativeHelper_nativePutData)},
      {const_cast<char*>("nativePutData2"), const_cast<char*>("(III)V"),
       reinterpret_cast<void*>(&Java_core_global_util_NativeHelper_nativePutData2)},
      {const_cast<char*>("onEditBoxEvent"),
       const_cast<char*>("(ILjava/lang/String;Ljava/lang/String;II)V"),
       reinterpret_cast<void*>(&Java_core_global_util_NativeHelper_onEditBoxEvent)},
  };
  if (!env || !helper) return false;
  if (env->RegisterNatives(helper, methods, 3) != JNI_OK) {
    env->ExceptionClear();
    return false;
  }
  return true;
}

}  // namespace jni_shell
