#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/config/config_type.h"
#include "core/config/language_table.h"
#include "core/config/settings.h"
#include "core/net/network_handler.h"
#include "core/net/ping_listener.h"
#include "core/protocol/frame.h"
#include "core/protocol/tea.h"

class AbstractScreen;
class CacheIndex;
class LatencyMonitor;
class LocalEvent;
class MainConnection;
class Obj;
class Packet;
class Storage;
namespace protocol {
class FrameReader;
}

// The application-wide manager: owner of the received-packet and local-event queues, and the
// only place that hands them to the current screen, one item per frame (update). Any thread may
// queue; everything else runs on the main thread. Also the game clock, the dispatch delay, the
// connect watchdog, the start and stop of the main connection, and the settings and language
// tables. One manager exists in the process (GameManager). Its TEA base holds the session key.
class SuperManager : public NetworkHandler, public PingListener, public TEA {
 public:
  static constexpr float kWatchdogSeconds = 10.0f;
  static constexpr int kReceiveBufferSize = protocol::kReceiveBufferSize;
  static constexpr int kConnectDelayMs = 200;
  // A backlog of more packets than this on resume is dropped as a lost connection.
  static constexpr size_t kResumeBacklog = 10;
  // The bound of the received packets in the queue. A server may send far faster than one
  // packet a frame is handed out, so a frame whose packets would take them past either limit is a
  // protocol error: its packets are dropped, the connection ends with its one 100003 and
  // everything queued before stays and is handed out as usual. That event, like every event,
  // waits until no packet waits: letting it pass the backlog would hand the screens the old
  // connection's last packets after they had begun a new one. The count keeps the backlog short
  // instead: 256 packets take about 4 s at 60 frames a second, so a loss behind the longest
  // backlog still shows within seconds (later only where the server's own packet delays hold
  // the queue). The bytes are each frame's wire size, shared among its packets (a resource
  // frame counts without its data, which goes to the cache store): at most 4 MiB of frames, so
  // a few times that in parsed packets, wait at any time; a frame is at most 1 MiB, so four
  // full ones fit.
  static constexpr size_t kMaxQueuedPackets = 256;
  static constexpr size_t kMaxQueuedBytes = size_t{4} << 20;
  // The cache store's folder and index name.
  static constexpr const char* kStorageName = "SuperStorage";

  virtual ~SuperManager();

  // The manager, or null before it is made.
  static SuperManager* getInstance();
  // The game clock in seconds, from 1000 at start; 0 with no manager.
  static double currentTime();

  // Socket events: disarm the watchdog and queue the code as a local event. Any thread.
  void NetEvent(int clientId, NetEventCode code) override;
  // The game connection's bytes (receive thread, client mutex held): reads one frame (wire rules
  // in core/protocol/frame.h) and queues its packets; returns the bytes consumed, 0 while the
  // frame is incomplete, -1 for a protocol error (the client ends the connection with 100003).
  // A key frame sets this manager's session key.
  int NetData(int clientId, char* data, int length) override;

  // Both stop the running connection first and then drop its connection events (100000 to
  // 100003) still in the queue: once the client is stopped none of its events can follow, so
  // whatever the screens see afterwards belongs to a connection started later. A 100002 that
  // clearQueue posted before goes with them.
  virtual void startNetwork();
  void stopNetwork();
  // Arms the connect watchdog; stopChecking disarms it. Any thread.
  void startChecking();
  void stopChecking();

  virtual int getProductID() const { return productId_; }
  virtual void setProductID(int id) { productId_ = id; }
  // Design-to-screen scale; non-positive or non-finite values are refused.
  virtual float getCodeScale() const { return codeScale_; }
  virtual void setCodeScale(float scale);
  virtual AbstractScreen* getScreen() const { return screen_; }
  virtual void setScreen(AbstractScreen* screen) { screen_ = screen; }
  // The current screen as T (a pointer type), or null when there is none or it is another type.
  template <typename T>
  T getScreen() const {
    return dynamic_cast<T>(screen_);
  }
  virtual const std::string& getSessionID() const { return sessionId_; }
  virtual void setSessionID(const std::string& id) { sessionId_ = id; }

  // Settings and language tables.
  virtual void loadConfig();
  virtual void start();
  virtual void pause();
  virtual void resume();
  virtual void stop();
  void onPingChanged(bool fine) override;

  // One frame of dispatch; driven by the current screen's per-frame update.
  void update(float dt);

  // Queueing, from any thread. pushPacket takes over the caller's reference; what it queues
  // (the client's own packets) counts against no bound: the receive side's is in NetData.
  void pushPacket(Packet* packet);
  void pushEvent(int code, std::string text);
  // The shell's text form: the first length bytes of text (none when length is 0 or less).
  void recvNativeData(int code, const char* text, int length);
  // The shell's two-integer form: an empty text and the two values.
  void recvNativeData(int code, int value1, int value2);
  // Stops the main connection, drops every queued packet and event and the held packet, then
  // queues event 100002 when notify is true.
  void clearQueue(bool notify);
  std::mutex& getLocker() { return queueMutex_; }

  // While the dispatch delay runs nothing is handed out and the watchdog and the latency
  // monitor stand still. The delay is taken as 0 to kMaxDispatchDelaySeconds: callers pass
  // values derived from the server, and an infinite or huge one would freeze dispatch for good
  // (a float that large no longer counts down by a frame's dt). NaN and negatives give no delay.
  static constexpr float kMaxDispatchDelaySeconds = 60.0f;
  void setDispatchDelay(float seconds);
  float getDispatchDelay() const { return dispatchDelay_; }
  // Seconds left on the connect watchdog; negative when disarmed.
  float getConnectWatchdog();
  size_t packetQueueSize();
  // The received packets queued, and their bytes: what counts against the bound.
  size_t receivedQueueSize();
  size_t receivedQueueBytes();
  size_t eventQueueSize();

  // The parts built elsewhere; not owned, null skips the call.
  void setMainConnection(MainConnection* connection) { connection_ = connection; }
  void setLatencyMonitor(LatencyMonitor* monitor) { latency_ = monitor; }
  void setCacheIndex(CacheIndex* cache) { cache_ = cache; }
  MainConnection* getMainConnection() const { return connection_; }
  LatencyMonitor* getLatencyMonitor() const { return latency_; }
  // The cache store "SuperStorage" in the writable folder, made with the manager and its cache
  // index until setCacheIndex replaces it. Its operations may be called from any thread; large
  // resource frames are stored in it.
  Storage& getStorage() { return *storage_; }

  Settings& settings() { return settings_; }
  // Effects volume: 0.5 while the Voice switch is on, else 1.0.
  void changeVolumn();
  float getEffectsVolume() const { return effectsVolume_; }
  // Selects language index (modulo the names) and stores it; apply makes its texts current.
  void loadLanguage(int index, bool apply);
  std::string getLocalString(int id, bool upper) const;
  const std::u16string& getLangLower() const { return language_.lower(); }
  const std::u16string& getLangUpper() const { return language_.upper(); }
  const LanguageTable& language() const { return language_; }
  // Takes a loaded language file (null or not a map: no texts): its letter tables, then the
  // stored language, by default the file's "version".
  void applyLanguageFile(Obj* file);

  const std::string& getServerHost() const { return serverHost_; }
  const std::string& getServerPort() const { return serverPort_; }
  void setServer(const std::string& host, const std::string& port);
  const std::string& getPlatform() const { return platform_; }
  bool isLoggedIn() const { return loggedIn_; }
  void setLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
  bool isUpdateDeclined() const { return updateDeclined_; }
  void setUpdateDeclined(bool declined) { updateDeclined_ = declined; }

 protected:
  SuperManager();

  bool switches_[kConfigTypeCount] = {};
  LanguageTable language_;

 private:
  static constexpr const char* kLanguageFile = "Language";

  struct QueuedPacket {
    Packet* packet;
    bool received;  // by NetData
    size_t bytes;   // of its frame, when received
  };

  void loadLanguageFile();
  void dropConnectionEvents();
  // Queues the packets of one received frame of `bytes` bytes, all of them in order, or none
  // when they would take the queue past its bound; the queue's count and bytes are reported.
  bool pushReceived(const std::vector<Packet*>& packets, size_t bytes, size_t& queuedCount,
                    size_t& queuedBytes);

  // Queue state, guarded by queueMutex_.
  std::mutex queueMutex_;
  std::deque<QueuedPacket> packets_;
  size_t receivedCount_ = 0;
  size_t receivedBytes_ = 0;
  std::deque<LocalEvent*> events_;
  Packet* held_ = nullptr;
  float watchdog_ = -1.0f;

  std::unique_ptr<Storage> storage_;

  // Main thread only.
  double clock_ = 1000.0;
  float dispatchDelay_ = 0;
  AbstractScreen* screen_ = nullptr;
  MainConnection* connection_ = nullptr;
  LatencyMonitor* latency_ = nullptr;
  CacheIndex* cache_ = nullptr;

  // Receive thread only.
  std::unique_ptr<protocol::FrameReader> reader_;
  std::vector<Packet*> received_;
  Settings settings_;
  float effectsVolume_ = 0.5f;
  int productId_ = 0;
  float codeScale_ = 1.0f;
  std::string sessionId_;
  std::string serverHost_;
  std::string serverPort_;
  std::string platform_ = "android";
  bool loggedIn_ = false;
  bool updateDeclined_ = false;
  bool stopped_ = false;
};
