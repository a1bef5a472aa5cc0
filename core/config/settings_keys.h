#pragma once

#include "core/config/config_type.h"

// Every key of the settings store with its built-in default. Keys are case-sensitive.
namespace settings_key {

struct Switch {
  const char* key;
  bool fallback;
};

// Indexed by ConfigType.
inline constexpr Switch kSwitches[kConfigTypeCount] = {
    {"Sound", true}, {"Vibrate", true},  {"Voice", true},
    {"Black", true}, {"Confirm", false}, {"Invite", true},
};

inline constexpr const char* kIp = "Ip";
inline constexpr const char* kPort = "Port";
// Default: the language file's "version" member.
inline constexpr const char* kLanguage = "language";
inline constexpr const char* kHotLine = "HotLine";
inline constexpr const char* kForgotLine = "ForgotLine";
inline constexpr const char* kForgotFormat = "ForgotFormat";
// Default: the value of "adata1".
inline constexpr const char* kDtid = "dtid";
inline constexpr const char* kAdata1 = "adata1";
inline constexpr const char* kAdata2 = "adata2";
// Default: a random number 0-999 as three digits, stored on first use.
inline constexpr const char* kTracker = "tracker";
inline constexpr const char* kUsername = "username";
inline constexpr const char* kLoginType = "logintype";
inline constexpr const char* kAuto = "auto";
inline constexpr const char* kUsername2 = "username2";
inline constexpr const char* kSpecial = "special";
inline constexpr const char* kSortByPlayers = "bnumplayer";
inline constexpr const char* kSortByMoney = "bmoney";
inline constexpr const char* kSortById = "bid";
// The access code of the login form's server switch; empty turns the switch off.
inline constexpr const char* kSwitchCode = "switchcode";
inline constexpr const char* kDefaultSwitchCode = "%+%+%+";
// The user name that shows the device information instead of logging in.
inline constexpr const char* kInfoTrigger = "infotrigger";
inline constexpr const char* kDefaultInfoTrigger = "#tuning";

// Secrets: kept in the SecretStore, never in the settings file.
inline constexpr const char* kPassword = "password";
inline constexpr const char* kPassword2 = "password2";

inline constexpr const char* kDefaultAdata1 = "1";
inline constexpr const char* kDefaultAdata2 = "0";
inline constexpr int kDefaultLoginType = 0;
inline constexpr bool kDefaultAuto = true;
inline constexpr bool kDefaultSpecial = true;
inline constexpr bool kDefaultSortByPlayers = false;
inline constexpr bool kDefaultSortByMoney = true;
inline constexpr bool kDefaultSortById = false;
// The support number shown until the login reply sends the real one.
inline constexpr const char* kDefaultHotLine = "1900 6868";

}  // namespace settings_key
