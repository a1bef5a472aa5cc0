#pragma once

#include <functional>
#include <string>

// The program's only door to the phone's Java shell (JavaShell, shell/java_shell.h). Each
// function is one call of core.global.util.NativeHelper; without a shell every call does nothing
// and every query returns "", false or 0. Called from the main thread.
class NativeUtil {
 public:
  // Action codes of onAction(int, String, String, String), and 36 of onAction(int, int, int).
  enum Action : int {
    kConsumeRequest = 5,
    kOpenUrl = 6,
    kCall = 7,
    kDismissAll = 8,
    kSendSms = 9,
    kSelectPhoto = 10,
    kOpenWebview = 11,
    kFacebookLogin = 12,
    kLogoutFacebook = 13,
    kConsumeIab = 18,
    kRequestIab = 19,
    kShareImage = 24,
    kSendScreenView = 25,
    kHideKeyboard = 29,
    kVibrate = 36,
    kRequestFbFriend = 38,
    kInviteFbFriends = 39,
    kOpenDatePicker = -1033,
  };
  // Codes of getData(int).
  enum Data : int {
    kDeviceId = 0,
    kGcmId = 1,
    kPackage = 2,
    kDeviceName = 20,
  };

  // The text field code's handler of the shell's edit-box events (id, text, display text,
  // character count, event type); it returns whether a field took the event.
  using EditBoxListener = std::function<bool(int id, const std::string& text,
                                             const std::string& display, int count, int type)>;

  static void callConsumRequest();
  static void openUrl(const std::string& url);
  static void call(const std::string& number);
  static void dismissAll();
  static void sendSms(const std::string& number, const std::string& text);
  static void selectPhoto();
  static void openWebview(const std::string& first, const std::string& second,
                          const std::string& third);
  static void facebookLogin();
  static void logoutFacebook();
  static void consumeIab(const std::string& purchaseData);
  // The value goes as decimal text, the third string.
  static void requestIab(const std::string& first, const std::string& second, int value);
  // The shell takes the path only; the point where the share started is not passed on.
  static void shareImage(const std::string& path, float x, float y);
  static void sendScreenView(const std::string& screenName);
  static void hideKeyboard();
  static void requestFbFriend();
  static void inviteFbFriends(const std::string& list);
  static void openDatePicker(const std::string& currentDate);
  static void vibrate(int milliseconds);

  static std::string getDeviceId();
  static std::string getGcmid();
  static std::string getPackage();
  static std::string getDeviceName();
  // Kept in the settings store, not asked of the shell: "adata1" (default "1") and "adata2"
  // (default "0").
  static std::string getDtid();
  static std::string getSpid();
  // The product mode: true selects the Vexmora build, false the Tolk build.
  static bool Vexmora();
  static bool isNetworkAvailable();

  // Opens the shell's text input for the on-screen field of that id: its text, font size,
  // input mode and flag, maximum length, return type, centre (x in world space, y from the top
  // of the visible area) and size.
  static void showEditBox(int id, const std::string& text, float fontSize, int inputMode,
                          int inputFlag, int maxLength, int returnType, float x, float y,
                          float width, float height);

  // Installed by the text fields; an empty listener drops the events. Any thread.
  static void setEditBoxListener(EditBoxListener listener);
  // The shell's edit-box event, handed to the listener at once on the calling thread; false
  // when no listener took it.
  static bool onEditBoxEvent(int id, const std::string& text, const std::string& display, int count,
                             int type);
};
