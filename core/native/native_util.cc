/*
 * Turns the program's requests to the phone into calls on the Java shell and brings edit-box
 * events back. Most requests are an action code with up to three strings, sent through one helper
 * that traces the code first; device queries go through a similar one. Two identifiers come from
 * the settings store instead. In the other direction, one installed listener, shared under a
 * mutex, receives the edit-box events.
 */
#include "core/native/native_util.h"

#include <mutex>
#include <string_view>
#include <utility>

#include "core/config/settings_keys.h"
#include "core/trace/trace.h"
#include "engine/platform/settings_store.h"
#include "shell/java_shell.h"

namespace {

// Guards the installed listener, which one thread may replace while another delivers an event.
std::mutex listenerMutex;
// A function-local static is built on first use, so a listener can be installed even during static
// initialisation of other files.
NativeUtil::EditBoxListener& listener() {
  static NativeUtil::EditBoxListener installed;
  return installed;
}

// The trace names the call only: numbers, messages and purchase data stay out of it.
void traceCall(std::string_view method) {
  if (trace::enabled()) trace::emit("shell", method);
}

void traceCall(std::string_view method, int code) {
  // The text is put together only when tracing is on, so an untraced call costs no string
  // building.
  if (trace::enabled()) trace::emit("shell", std::string(method) + " " + std::to_string(code));
}

// Strings a caller leaves out reach the shell as empty ones, so an action that needs only its code
// passes nothing else.
void action(int code, const std::string& first = "", const std::string& second = "",
            const std::string& third = "") {
  traceCall("onAction", code);
  javaShell().onAction(code, first, second, third);
}

std::string data(int code) {
  traceCall("getData", code);
  return javaShell().getData(code);
}

}  // namespace

void NativeUtil::callConsumRequest() {
  action(kConsumeRequest);
}

void NativeUtil::openUrl(const std::string& url) {
  action(kOpenUrl, url);
}

void NativeUtil::call(const std::string& number) {
  action(kCall, number);
}

void NativeUtil::dismissAll() {
  action(kDismissAll);
}

void NativeUtil::sendSms(const std::string& number, const std::string& text) {
  action(kSendSms, number, text);
}

void NativeUtil::selectPhoto() {
  action(kSelectPhoto);
}

void NativeUtil::openWebview(const std::string& first, const std::string& second,
                             const std::string& third) {
  action(kOpenWebview, first, second, third);
}

void NativeUtil::facebookLogin() {
  action(kFacebookLogin);
}

void NativeUtil::logoutFacebook() {
  action(kLogoutFacebook);
}

void NativeUtil::consumeIab(const std::string& purchaseData) {
  action(kConsumeIab, purchaseData);
}

void NativeUtil::requestIab(const std::string& first, const std::string& second, int value) {
  action(kRequestIab, first, second, std::to_string(value));
}

void NativeUtil::shareImage(const std::string& path, float x, float y) {
  action(kShareImage, path);
}

void NativeUtil::sendScreenView(const std::string& screenName) {
  action(kSendScreenView, screenName);
}

void NativeUtil::hideKeyboard() {
  action(kHideKeyboard);
}

void NativeUtil::requestFbFriend() {
  action(kRequestFbFriend);
}

void NativeUtil::inviteFbFriends(const std::string& list) {
  action(kInviteFbFriends, list);
}

void NativeUtil::openDatePicker(const std::string& currentDate) {
  action(kOpenDatePicker, currentDate);
}

void NativeUtil::vibrate(int milliseconds) {
  // The two-integer form does not fit the string helper, so this call writes its own trace entry.
  traceCall("onAction", kVibrate);
  javaShell().onAction(kVibrate, milliseconds, 0);
}

std::string NativeUtil::getDeviceId() {
  return data(kDeviceId);
}

std::string NativeUtil::getGcmid() {
  return data(kGcmId);
}

std::string NativeUtil::getPackage() {
  return data(kPackage);
}

std::string NativeUtil::getDeviceName() {
  return data(kDeviceName);
}

std::string NativeUtil::getDtid() {
  // The default is returned when the store has no value under this key; no shell call is made, so
  // nothing is traced.
  return engine::SettingsStore::getInstance().getString(settings_key::kAdata1,
                                                        settings_key::kDefaultAdata1);
}

std::string NativeUtil::getSpid() {
  return engine::SettingsStore::getInstance().getString(settings_key::kAdata2,
                                                        settings_key::kDefaultAdata2);
}

bool NativeUtil::Vexmora() {
  traceCall("Vexmora");
  return javaShell().productMode();
}

bool NativeUtil::isNetworkAvailable() {
  traceCall("isNetworkAvailable");
  return javaShell().isNetworkAvailable();
}

void NativeUtil::showEditBox(int id, const std::string& text, float fontSize, int inputMode,
                             int inputFlag, int maxLength, int returnType, float x, float y,
                             float width, float height) {
  traceCall("showEditBox", id);
  // The values are matched by position, and the last four are all floats: swapping two of them
  // would still compile, so keep the order of the request's fields.
  javaShell().showEditBox(EditBoxRequest{id, text, fontSize, inputMode, inputFlag, maxLength,
                                         returnType, x, y, width, height});
}

void NativeUtil::setEditBoxListener(EditBoxListener handler) {
  std::lock_guard<std::mutex> lock(listenerMutex);
  // An event that has already copied the old handler may still be running it after this returns,
  // so what that handler uses must outlive such a call.
  listener() = std::move(handler);
}

bool NativeUtil::onEditBoxEvent(int id, const std::string& text, const std::string& display,
                                int count, int type) {
  EditBoxListener handler;
  {
    // Called outside the lock, so the handler may replace itself.
    std::lock_guard<std::mutex> lock(listenerMutex);
    handler = listener();
  }
  // Calling an empty std::function throws, so a missing listener is answered with false here.
  return handler ? handler(id, text, display, count, type) : false;
}
