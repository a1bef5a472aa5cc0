#pragma once

#include <memory>
#include <string>

#include "core/config/settings_keys.h"
#include "core/manager/screen_info.h"
#include "core/manager/super_manager.h"
#include "core/net/server_list.h"

class Obj;
class Packet;
class SecretStore;
namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

// The one application object, made on first use and kept for the whole process. Tests make
// their own through a subclass (the constructor is protected), one at a time.
class GameManager : public SuperManager {
 public:
  static constexpr const char* kAppVersion = "4.0.0";

  static GameManager* getInstance();
  ~GameManager() override;

  // The switch value; false for an index outside the six switches.
  bool getConfig(ConfigType type) const;
  // Sets the switch and stores it under its key; Voice also sets the effects volume.
  void changeConfig(ConfigType type, bool value);

  void loadConfig() override;

  // Connects to the known host and port; without a host, asks for a server address (nextIp).
  void startNetwork() override;
  // Queues kNextServerEvent with the next address of the server list, or kNoServerEvent when
  // there is none (more). An empty list is first downloaded from the IP-list URL, when one is
  // set; its reply answers this call (and any made while it is under way).
  void nextIp();
  // The IP-list service address with its query (ipListUrl with NativeUtil::getDtid); empty: no
  // server list.
  const std::string& getIpListUrl() const { return ipListUrl_; }
  void setIpListUrl(const std::string& url) { ipListUrl_ = url; }
  const ServerList& serverList() const { return serverList_; }
  // The HTTP client of the IP-list download (not owned); null: the program's client.
  void setHttpClient(engine::HttpClient* client) { httpClient_ = client; }

  // The two saved passwords, kept only in the secret store (not owned; null keeps them in
  // memory for this run).
  void setSecretStore(SecretStore* secrets) { settings().setSecretStore(secrets); }
  std::string getPassword() { return settings().getString(settings_key::kPassword, ""); }
  void setPassword(const std::string& password) {
    settings().setString(settings_key::kPassword, password);
  }
  std::string getPassword2() { return settings().getString(settings_key::kPassword2, ""); }
  void setPassword2(const std::string& password) {
    settings().setString(settings_key::kPassword2, password);
  }

  // Fetches a picture over HTTP (the request is tagged with the URL). A reply with status 200
  // and more than 100 bytes is stored in the cache store under the URL's cache id, version "0",
  // and queued as a resource packet 56 of frame type 1, as a resource frame is; anything else is
  // dropped. The reply is handled on the main thread in a later frame.
  void requestImage(const std::string& url);

  // Sent in requests as "version".
  virtual const std::string& getAppVersion() const { return appVersion_; }
  virtual void setAppVersion(const std::string& version) { appVersion_ = version; }
  // The logged-in user name ("" before a login).
  const std::string& getUsername() const { return username_; }
  void setUsername(const std::string& name) { username_ = name; }
  bool isMe(const std::string& name) const { return name == username_; }
  // The current game id: the game whose rooms are open or whose table is joined.
  int getGameId() const { return gameId_; }
  void setGameId(int gameId) { gameId_ = gameId; }
  // The joined table's id ("bid") and its own seat count ("bstyle"), set by the table screen.
  int getBoardId() const { return boardId_; }
  void setBoardId(int id) { boardId_ = id; }
  int getTableStyle() const { return tableStyle_; }
  void setTableStyle(int style) { tableStyle_ = style; }
  // The picture of the joined table's money: gold or chips.
  const std::string& getMoneyIcon() const { return moneyIcon_; }
  void setMoneyIcon(const std::string& image) { moneyIcon_ = image; }

  // --- the account, filled by the login flow
  // The login type of the logged-in account (0 name and MD5, 1 token, 2 password as given).
  int getLoginType() const { return loginType_; }
  void setLoginType(int type) { loginType_ = type; }
  // The restricted mode, set by the login reply from the server's "location".
  bool isForeign() const { return foreign_; }
  void setForeign(bool foreign) { foreign_ = foreign; }
  // The account's "special" flag of the login reply.
  bool isSpecial() const { return special_; }
  void setSpecial(bool special) { special_ = special; }
  // The token of a social login, handed over by the shell.
  const std::string& getLoginData() const { return loginData_; }
  void setLoginData(const std::string& data) { loginData_ = data; }
  // The account record: the attributes of the last login reply and the values copied into it.
  Packet& getUserData() { return *userData_; }
  // Copies the reply's attribute into the account record when the reply has it.
  void addData(const std::string& key, const Packet* reply);
  long long getGold() const { return gold_; }
  void setGold(long long gold) { gold_ = gold; }
  int getVipType() const { return vipType_; }
  void setVipType(int type) { vipType_ = type; }
  int getLevel() const { return level_; }
  void setLevel(int level) { level_ = level; }
  int getPercent() const { return percent_; }
  void setPercent(int percent) { percent_ = percent; }
  void setHotLine(const std::string& hotLine) { hotLine_ = hotLine; }

  // The server configuration of the login reply (a map).
  Obj& getServer() { return *serverConfig_; }
  // An empty text changes nothing; otherwise the configuration becomes the text's JSON (an
  // empty map when it is not a JSON map).
  void setServerConfig(const std::string& json);
  // The member named by the decimal text of key when it is a number, else fallback.
  int getServerConfig(int key, int fallback) const;
  // The member's text when it is a string, else "".
  std::string getServerData(const std::string& key) const;

  // --- the application
  const std::string& getAppName() const { return appName_; }
  void setAppName(const std::string& name) { appName_ = name; }
  const std::string& getTerm() const { return term_; }
  void setTerm(const std::string& term) { term_ = term; }
  const ScreenInfo& getScreenInfo() const { return screenInfo_; }
  void setScreenInfo(const ScreenInfo& info) { screenInfo_ = info; }
  // Seconds of the day when the program went to the background; after the return, the time
  // spent away (negative when midnight passed in between).
  float getResumeTime() const { return resumeTime_; }
  void setResumeTime(float seconds) { resumeTime_ = seconds; }
  // pause and resume at the local time of day; the At forms take it in seconds since midnight.
  void pause() override;
  void resume() override;
  void pauseAt(float secondsOfDay);
  void resumeAt(float secondsOfDay);

  const std::string& getHotLine() const { return hotLine_; }
  const std::string& getForgotLine() const { return forgotLine_; }
  const std::string& getForgotFormat() const { return forgotFormat_; }
  // The room of the table joined last (the table screen keeps them; the way back to the room
  // list focuses that room).
  int getRoomLevel() const { return roomLevel_; }
  void setRoomLevel(int level) { roomLevel_ = level; }
  int getRoomId() const { return roomId_; }
  void setRoomId(int id) { roomId_ = id; }
  int getRoomColumn() const { return roomColumn_; }
  void setRoomColumn(int column) { roomColumn_ = column; }

 protected:
  GameManager();

 private:
  void onIpList(const engine::HttpResponse& response);

  std::string appVersion_ = kAppVersion;
  std::string appName_;
  std::string term_;
  ScreenInfo screenInfo_ = kLargeScreen;
  float resumeTime_ = 0;
  std::string username_;
  int gameId_ = 0;
  int boardId_ = 0;
  int tableStyle_ = 0;
  std::string moneyIcon_;
  int loginType_ = 0;
  bool foreign_ = false;
  bool special_ = false;
  std::string loginData_;
  engine::Ref<Packet> userData_;
  engine::Ref<Obj> serverConfig_;
  long long gold_ = 0;
  int vipType_ = 0;
  int level_ = 0;
  int percent_ = 0;
  std::string hotLine_;
  std::string forgotLine_;
  std::string forgotFormat_;
  int roomLevel_ = -1;
  int roomId_ = -1;
  int roomColumn_ = -1;

  std::string ipListUrl_;
  ServerList serverList_;
  engine::HttpClient* httpClient_ = nullptr;
  bool ipListPending_ = false;
  // Lets go with the manager, so an IP-list reply arriving after it does nothing.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};
