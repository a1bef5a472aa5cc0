#pragma once

#include <string>
#include <string_view>

class Packet;

// Whether a field's value is a secret: passwords (the login, sign-up, table and changed ones),
// login tokens and the session id, scratch-card PINs and purchase receipts and signatures.
bool isSecretField(std::string_view key);

// One line describing a request for the trace: "<command> type=<frame>", then the attributes
// sorted by key as key=value, then the JSON body when there is one. The value of every secret
// field, attribute or JSON member at any depth, reads "***".
std::string describeRequest(const Packet& packet);

// Whether a local event's text is private: the shell's login token (-1013), purchase results
// with their receipt and signature (-1018, and -1017 for a restored one), the phone's contacts
// (-1026) and the social friend list (-1032).
bool isPrivateEvent(int code);

// One line describing a local event for the trace: "<code>", then " <text>" when it has one; the
// text of a private event reads "*** (<length> bytes)".
std::string describeEvent(int code, std::string_view text);
