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
