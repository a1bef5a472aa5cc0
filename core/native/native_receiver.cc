/*
 * Passes on what the shell reports: data with a code goes to the manager if there is one, edit-box
 * events go straight to the listener.
 */
#include "core/native/native_receiver.h"

#include <climits>

#include "core/manager/super_manager.h"
#include "core/native/native_util.h"

NativeReceiver& NativeReceiver::instance() {
  static NativeReceiver receiver;
  return receiver;
}

void NativeReceiver::putData(int code, const std::string& text) {
  SuperManager* manager = SuperManager::getInstance();
  if (!manager) return;
  // A text beyond the length the manager takes is cut there rather than refused.
  int length = text.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(text.size());
  manager->recvNativeData(code, text.data(), length);
}

void NativeReceiver::putData(int code, int value1, int value2) {
  if (SuperManager* manager = SuperManager::getInstance())
    manager->recvNativeData(code, value1, value2);
}

void NativeReceiver::editBoxEvent(int id, const std::string& text, const std::string& display,
                                  int count, int type) {
  // Whether a field took the event is not passed back, since this callback returns nothing.
  NativeUtil::onEditBoxEvent(id, text, display, count, type);
}
