#pragma once

#include <string>

#include "engine/base/object.h"

class GameManager;
class Obj;
class Packet;

// The request builders that every game screen inherits. Each builder makes one packet (an XML
// command in frame type 0, or command 150 in frame type 5 with a JSON body), fills its fields
// and hands it to sendPacket, which the screen implements with the frame writer. Packets are
// autoreleased: sendPacket retains one it keeps beyond the frame.
//
// Field forms fixed by the server: integers as decimal text (JSON: integers, the two bets 64-bit);
// texts the user writes freely (chat, feedback, name, address, status) in base64; the login's
// password as the lower-case hex MD5 of what was typed (or as given for the automatic login);
// the old password of changePass as MD5; the sign-up and new passwords as typed. The builders
// write no trace: the sender traces through describeRequest (request_trace.h), which masks
// passwords and tokens. Main thread only.
class NetworkRequester {
 public:
  static constexpr int kJsonCommand = 150;
  static constexpr signed char kCommandFrame = 0;
  static constexpr signed char kJsonFrame = 5;
  static constexpr int kBuildVersion = 80;
  static constexpr int kDownloadWidth = 200;

  // Reads the process's GameManager.
  NetworkRequester();
  virtual ~NetworkRequester();
  NetworkRequester(const NetworkRequester&) = delete;
  NetworkRequester& operator=(const NetworkRequester&) = delete;

  virtual void sendPacket(Packet* packet) = 0;

  // Command 34. An empty password is a token login (logintype 1, "data" = base64 of user);
  // otherwise logintype 2 sends the password as given, 0 its MD5.
  void login(const std::string& user, const std::string& password, bool passwordAsGiven);
  // Command 37.
  void signup(const std::string& user, const std::string& password);
  // Command 11.
  void requestListBoard(int gid, int rid, int rlevel, int rcolumn);
  // Command 13. Game 11 goes as game 6 in column 1; seat -1 and an empty password are left out.
  void join(int gid, int rid, int rlevel, int bid, int rcolumn, int seat,
            const std::string& password);
  // Command id.
  void listCate(int id, int type, int start, int numget, int pid);
  // Command 56.
  void download(const std::string& reskey, const std::string& version);
  // Command 64.
  void updateInfo(const std::string& fullname, const std::string& address, int gender,
                  const std::string& birthday, const std::string& status);
  // Command 77; keeps "newpass" in the request state for the reply.
  void changePass(const std::string& oldPassword, const std::string& newPassword);
  // Command 111.
  void feedBack(int type, const std::string& content);
  // Command 148 (table chat) without a recipient, 149 (private chat) with one.
  void chat(int autoChat, const std::string& message, const std::string& to);
  // Command 152.
  void sendGift(const std::string& to, int type);
  // Command id; an empty rqid or key is left out.
  void gameAction(int id, const std::string& rqid = "", const std::string& key = "",
                  const std::string& value = "");

  // A new autoreleased command-150 packet whose JSON body holds the common members, in order:
  // "type", "bundleId", "username", "platform", "deviceid", "dtid". Not sent.
  Packet* newJsonPacket(int type);
  void listCharging();
  void chargingCard(const std::string& pin, const std::string& serial, int issuer);
  void chargingIap(const std::string& username, const std::string& receipt,
                   const std::string& signature, int mtype);
  void footballBet(int id, int matchId, long long bet);
  void lotoBet(int number, long long bet, int btype);
  void jsonEventTable(int iType, const std::string& week);
  void onMiniEvent(int id, int contentType, bool isHome);
  // "img" = 1, then each key with a name.
  void jsonRequest(int type, const std::string& key1 = "", int value1 = 0,
                   const std::string& key2 = "", int value2 = 0);
  void jsonRequest(int type, const std::string& key, const std::string& value);

  // The device block of the login and sign-up commands.
  void addInfo(Packet* packet) const;

  // Values kept for the replies (a map): "newpass" after changePass; the login flow keeps the
  // login form's user name and password here.
  Obj& requestState() { return *requestState_; }

 protected:
  GameManager* manager_;

 private:
  // The JSON body of a packet made by newJsonPacket.
  static Obj& body(Packet* packet);
  std::string distributorId() const;
  std::string subPartnerId() const;

  engine::Ref<Obj> requestState_;
};
