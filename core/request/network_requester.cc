/*
 * Builds the game's request packets and passes each to sendPacket, which a subclass supplies.
 * Command builders create a packet and add fields to it directly; JSON builders start from
 * newJsonPacket, which puts the common members in place, and add their own through body(). User
 * name, versions and session come from manager_, most device values from DeviceInfo::current(). A
 * builder fills its packet completely before the send and doesn't touch it afterwards, and no
 * result comes back to the caller.
 */
#include "core/request/network_requester.h"

#include <limits>

#include "core/config/settings_keys.h"
#include "core/data/base64.h"
#include "core/data/md5.h"
#include "core/games/room_game.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/native/native_util.h"
#include "core/request/device_info.h"

namespace {

// Command numbers of the builders with a fixed command; listCate and gameAction take theirs from
// the caller. 34 and 37 are also listed in opensConnection, which lets login and sign-up start a
// connection, so the two places must agree.
enum Command {
  kListBoard = 11,
  kJoin = 13,
  kLogin = 34,
  kSignup = 37,
  kDownload = 56,
  kUpdateInfo = 64,
  kChangePass = 77,
  kFeedBack = 111,
  kTableChat = 148,
  kPrivateChat = 149,
  kSendGift = 152,
};

// Goes into the JSON body's "type" member, while the packet's own command stays kJsonCommand.
enum JsonType {
  kListCharging = 1,
  kChargingCard = 2,
  kChargingIap = 3,
  kFootballBet = 22,
  kLotoBet = 31,
  kEventTable = 91,
  kMiniEvent = 140,
};

// Sent as "logintype", so these numbers are part of the protocol.
enum LoginType { kLoginHashed = 0, kLoginToken = 1, kLoginAsGiven = 2 };

// Points truncated to an integer; a size no int holds (or not a number) cannot overflow the cast.
int wholePoints(float points) {
  // Written as a negated test so that NaN, for which points > 0 is false, gives 0 just as zero and
  // negative sizes do.
  if (!(points > 0)) return 0;
  // The largest int, 2147483647, has no exact float and rounds up to 2147483648, so >= catches the
  // first value the cast can't take. Below it, 360.7 becomes 360.
  if (points >= static_cast<float>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(points);
}

}  // namespace

NetworkRequester::NetworkRequester()
    : manager_(GameManager::getInstance()),
      requestState_(engine::Ref<Obj>::adopt(new Obj(Obj::ObjType::Map))) {}

// Obj is only forward-declared in the header; the destructor is defined here, where the Ref member
// can see the full type.
NetworkRequester::~NetworkRequester() = default;

// Asks NativeUtil directly, as subPartnerId does, so installing another DeviceInfo doesn't change
// either value.
std::string NetworkRequester::distributorId() const {
  return NativeUtil::getDtid();
}

std::string NetworkRequester::subPartnerId() const {
  return NativeUtil::getSpid();
}

void NetworkRequester::addInfo(Packet* packet) const {
  const DeviceInfo& device = DeviceInfo::current();
  bool vexmora = device.isVexmora();
  packet->add("dtid", distributorId());
  packet->add("subprovider", subPartnerId());
  packet->add("devicename", device.getDeviceName());
  packet->add("deviceid", device.getDeviceId());
  packet->add("platform", manager_->getPlatform());
  packet->add("width", wholePoints(device.visibleWidth()));
  packet->add("height", wholePoints(device.visibleHeight()));
  packet->add("version", manager_->getAppVersion());
  packet->add("buildversion", kBuildVersion);
  packet->add("language", manager_->language().name());
  packet->add("appid", manager_->getProductID());
  // The product mode decides two fields. When it is true, devicetoken carries the push-service id
  // and id is 1; otherwise devicetoken is still sent, but empty, and id is 0.
  packet->add("devicetoken", vexmora ? device.getGcmid() : "");
  packet->add("packetname", device.getPackage());
  packet->add("id", vexmora ? 1 : 0);
}

void NetworkRequester::login(const std::string& user, const std::string& password,
                             bool passwordAsGiven) {
  Packet* packet = createPacket(kLogin, kCommandFrame);
  addInfo(packet);
  // An empty password decides first, so passwordAsGiven matters only when there is one: ("", true)
  // gives 1, ("abc", true) gives 2 and ("abc", false) gives 0.
  int type = password.empty() ? kLoginToken : passwordAsGiven ? kLoginAsGiven : kLoginHashed;
  packet->add("logintype", type);
  const std::string& session = manager_->getSessionID();
  // While the manager holds no session id, the field is left out rather than sent empty.
  if (!session.empty()) packet->add("sid", session);
  if (password.empty()) {
    // In a token login the user argument carries the token, and no "username" or "password" field
    // is added.
    packet->add("data", entry::encodeBase64(user));
  } else {
    packet->add("username", user);
    packet->add("password", type == kLoginAsGiven ? password : md5(password));
  }
  sendPacket(packet);
}

// Sends the same device block as login, but neither "logintype" nor "sid".
void NetworkRequester::signup(const std::string& user, const std::string& password) {
  Packet* packet = createPacket(kSignup, kCommandFrame);
  addInfo(packet);
  packet->add("username", user);
  packet->add("password", password);
  sendPacket(packet);
}

// gid and rcolumn go out as the caller gives them, without the mapping that join applies.
void NetworkRequester::requestListBoard(int gid, int rid, int rlevel, int rcolumn) {
  Packet* packet = createPacket(kListBoard, kCommandFrame);
  packet->add("gid", gid);
  packet->add("did", 0);
  packet->add("rcolumn", rcolumn);
  packet->add("rid", rid);
  packet->add("rlevel", rlevel);
  sendPacket(packet);
}

void NetworkRequester::join(int gid, int rid, int rlevel, int bid, int rcolumn, int seat,
                            const std::string& password) {
  Packet* packet = createPacket(kJoin, kCommandFrame);
  packet->add("gid", games::roomGameId(gid));
  packet->add("rid", rid);
  packet->add("rlevel", rlevel);
  packet->add("bid", bid);
  packet->add("did", 0);
  // Both lookups take the caller's gid, not the mapped one. For game 11 the packet carries gid 6
  // and column 1; feeding the mapped 6 to joinColumn would hide that the caller asked for game 11.
  packet->add("rcolumn", games::joinColumn(gid, rcolumn));
  // Only -1 means that no seat was chosen; seat 0 is sent.
  if (seat != -1) packet->add("seat", seat);
  if (!password.empty()) packet->add("password", password);
  sendPacket(packet);
}

// id is the command number itself, so one builder can serve several list commands that share these
// four fields.
void NetworkRequester::listCate(int id, int type, int start, int numget, int pid) {
  Packet* packet = createPacket(id, kCommandFrame);
  packet->add("type", type);
  packet->add("pid", pid);
  packet->add("start", start);
  packet->add("numget", numget);
  sendPacket(packet);
}

void NetworkRequester::download(const std::string& reskey, const std::string& version) {
  Packet* packet = createPacket(kDownload, kCommandFrame);
  packet->add("reskey", reskey);
  packet->add("version", version);
  // A fixed width, unlike the "width" in addInfo, which is the device's.
  packet->add("width", kDownloadWidth);
  sendPacket(packet);
}

void NetworkRequester::updateInfo(const std::string& fullname, const std::string& address,
                                  int gender, const std::string& birthday,
                                  const std::string& status) {
  Packet* packet = createPacket(kUpdateInfo, kCommandFrame);
  packet->add("fullname", entry::encodeBase64(fullname));
  packet->add("address", entry::encodeBase64(address));
  packet->add("status", entry::encodeBase64(status));
  // The name comes from the manager, not from the caller, and goes out as it is, without base64.
  packet->add("username", manager_->getUsername());
  packet->add("gender", gender);
  packet->add("birthday", birthday);
  sendPacket(packet);
}

void NetworkRequester::changePass(const std::string& oldPassword, const std::string& newPassword) {
  Packet* packet = createPacket(kChangePass, kCommandFrame);
  packet->add("oldpass", md5(oldPassword));
  packet->add("newpass", newPassword);
  // Stored before the send, so it is in place whatever sendPacket does. As sendPacket returns
  // nothing, the value stays here even when the packet never goes out.
  requestState_->add("newpass", newPassword);
  sendPacket(packet);
}

void NetworkRequester::feedBack(int type, const std::string& content) {
  Packet* packet = createPacket(kFeedBack, kCommandFrame);
  packet->add("type", type);
  packet->add("content", entry::encodeBase64(content));
  sendPacket(packet);
}

// The recipient picks the command: an empty to gives 148 without a "to" field, while "ann" gives
// 149 with to = "ann".
void NetworkRequester::chat(int autoChat, const std::string& message, const std::string& to) {
  Packet* packet = createPacket(to.empty() ? kTableChat : kPrivateChat, kCommandFrame);
  packet->add("msg", entry::encodeBase64(message));
  packet->add("auto", autoChat);
  packet->add("username", manager_->getUsername());
  if (!to.empty()) packet->add("to", to);
  sendPacket(packet);
}

void NetworkRequester::sendGift(const std::string& to, int type) {
  Packet* packet = createPacket(kSendGift, kCommandFrame);
  packet->add("from", manager_->getUsername());
  packet->add("to", to);
  packet->add("type", type);
  sendPacket(packet);
}

// An empty value still goes out when key has a name: key "x" with value "" sends x empty. A value
// given without a key is ignored.
void NetworkRequester::gameAction(int id, const std::string& rqid, const std::string& key,
                                  const std::string& value) {
  Packet* packet = createPacket(id, kCommandFrame);
  if (!rqid.empty()) packet->add("rqid", rqid);
  if (!key.empty()) packet->add(key, value);
  sendPacket(packet);
}

Obj& NetworkRequester::body(Packet* packet) {
  return *packet->getJson();
}

Packet* NetworkRequester::newJsonPacket(int type) {
  const DeviceInfo& device = DeviceInfo::current();
  Packet* packet = createPacket(kJsonCommand, kJsonFrame);
  engine::Ref<Obj> json = engine::Ref<Obj>::adopt(new Obj(Obj::ObjType::Map));
  json->add("type", type);
  json->add("bundleId", device.getPackage());
  json->add("username", manager_->getUsername());
  json->add("platform", manager_->getPlatform());
  json->add("deviceid", device.getDeviceId());
  Settings& settings = manager_->settings();
  // A stored setting wins even when it is empty, since the test is whether the key exists; the
  // native id serves only when it doesn't. addInfo skips this setting and sends the native id.
  json->add("dtid", settings.contains(settings_key::kDtid)
                        ? settings.getString(settings_key::kDtid, "")
                        : distributorId());
  // The local reference ends on return, so from here on the body is reached through the packet, as
  // body() does.
  packet->setJson(json.get());
  return packet;
}

void NetworkRequester::listCharging() {
  Packet* packet = newJsonPacket(kListCharging);
  Obj& json = body(packet);
  json.add("mtype", 0);
  json.add("ctype", -1);
  json.add("version", manager_->getAppVersion());
  sendPacket(packet);
}

void NetworkRequester::chargingCard(const std::string& pin, const std::string& serial, int issuer) {
  Packet* packet = newJsonPacket(kChargingCard);
  Obj& json = body(packet);
  json.add("mtype", 0);
  json.add("pin", pin);
  json.add("issuer", issuer);
  json.add("serial", serial);
  sendPacket(packet);
}

void NetworkRequester::chargingIap(const std::string& username, const std::string& receipt,
                                   const std::string& signature, int mtype) {
  Packet* packet = newJsonPacket(kChargingIap);
  Obj& json = body(packet);
  // newJsonPacket has already added the manager's user name under this key, so which of the two is
  // sent rests on how Obj::add treats a repeated key.
  json.add("username", username);
  json.add("mtype", mtype);
  json.add("receipt", receipt);
  json.add("signature", signature);
  sendPacket(packet);
}

// mtype is fixed at 0 here, as in lotoBet, listCharging and chargingCard; chargingIap takes it
// from its caller.
void NetworkRequester::footballBet(int id, int matchId, long long bet) {
  Packet* packet = newJsonPacket(kFootballBet);
  Obj& json = body(packet);
  json.add("id", id);
  json.add("bet", bet);
  json.add("matchId", matchId);
  json.add("mtype", 0);
  sendPacket(packet);
}

void NetworkRequester::lotoBet(int number, long long bet, int btype) {
  Packet* packet = newJsonPacket(kLotoBet);
  Obj& json = body(packet);
  json.add("number", number);
  json.add("bet", bet);
  json.add("btype", btype);
  json.add("mtype", 0);
  sendPacket(packet);
}

// week is added even when empty, and img is fixed at 1 as in both jsonRequest forms.
void NetworkRequester::jsonEventTable(int iType, const std::string& week) {
  Packet* packet = newJsonPacket(kEventTable);
  Obj& json = body(packet);
  json.add("iType", iType);
  json.add("week", week);
  json.add("img", 1);
  sendPacket(packet);
}

void NetworkRequester::onMiniEvent(int id, int contentType, bool isHome) {
  Packet* packet = newJsonPacket(kMiniEvent);
  Obj& json = body(packet);
  json.add("id", id);
  json.add("contentType", contentType);
  // Turned into an int so that the member is the number 1 or 0 and not a JSON boolean.
  json.add("isHome", isHome ? 1 : 0);
  sendPacket(packet);
}

// A key is skipped for its empty name, not for its value: key1 "a" with value1 0 sends a = 0. With
// no keys the body is the common members plus img.
void NetworkRequester::jsonRequest(int type, const std::string& key1, int value1,
                                   const std::string& key2, int value2) {
  Packet* packet = newJsonPacket(type);
  Obj& json = body(packet);
  json.add("img", 1);
  if (!key1.empty()) json.add(key1, value1);
  if (!key2.empty()) json.add(key2, value2);
  sendPacket(packet);
}

// Chosen when the third argument is text. Unlike the integer form, it adds key without testing for
// an empty name, and img comes after it.
void NetworkRequester::jsonRequest(int type, const std::string& key, const std::string& value) {
  Packet* packet = newJsonPacket(type);
  Obj& json = body(packet);
  json.add(key, value);
  json.add("img", 1);
  sendPacket(packet);
}
