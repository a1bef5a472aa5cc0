/*
 * Moves network data, shell callbacks and locally made events through two locked queues to the
 * current screen. NetData turns received bytes into packets and NetEvent turns socket changes into
 * events; update, run once a frame on the main thread, hands them out, with packets ahead of
 * events. Starting, stopping and losing a connection all stop the client before touching the
 * queues, so nothing from the old session slips in afterwards. Objects are released and screens
 * called with queueMutex_ free, because the mutex is not recursive and those calls may come back
 * to the queues.
 */
#include "core/manager/super_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/cache/storage.h"
#include "core/config/case_convert.h"
#include "core/config/settings_keys.h"
#include "core/data/base64.h"
#include "core/data/scramble.h"
#include "core/json/obj.h"
#include "core/manager/abstract_screen.h"
#include "core/manager/ports.h"
#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "core/native/native_receiver.h"
#include "core/protocol/command_parser.h"
#include "core/protocol/frame.h"
#include "core/protocol/frame_reader.h"
#include "core/trace/trace.h"
#include "engine/base/director.h"
#include "engine/network/http_client.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings_store.h"

namespace {
SuperManager* instance = nullptr;
}  // namespace

// Members are built in the order of their declaration, not of this list: storage_ is declared
// before reader_, which takes its pointer, and is also destroyed after it.
SuperManager::SuperManager()
    : storage_(std::make_unique<Storage>(kStorageName)),
      reader_(std::make_unique<protocol::FrameReader>(*this, nullptr, storage_.get())),
      settings_(engine::SettingsStore::getInstance()) {
  cache_ = storage_.get();
  instance = this;
  // The shell's callbacks reach the queues from now on.
  setShellReceiver(&NativeReceiver::instance());
}

SuperManager::~SuperManager() {
  // Only the newest manager unhooks the shell, and only while the receiver is still the one its
  // constructor installed.
  if (instance == this && shellReceiver() == &NativeReceiver::instance()) setShellReceiver(nullptr);
  connection_ = nullptr;  // may be gone already; nothing is stopped from here
  // With connection_ already null this only releases the queued and held objects; no event is
  // posted.
  clearQueue(false);
  if (instance == this) instance = nullptr;
}

SuperManager* SuperManager::getInstance() {
  return instance;
}

double SuperManager::currentTime() {
  return instance ? instance->clock_ : 0;
}

void SuperManager::NetEvent(int clientId, NetEventCode code) {
  // Any socket event ends the wait, a failure too: the event itself tells the screen, so the
  // watchdog must not add a loss of its own.
  stopChecking();
  pushEvent(static_cast<int>(code), "");
}

int SuperManager::NetData(int clientId, char* data, int length) {
  // received_ is a member reused for each frame, so it must start empty or the last frame's
  // packets would be queued again.
  received_.clear();
  int used = reader_->read(data, length, received_);
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  if (used < 0) {
    trace::emit("net", "protocol error: frame type " + std::to_string(bytes[0]) + " length " +
                           std::to_string(protocol::readBig32(bytes + 1)));
  }
  // A frame may be consumed without yielding a packet; pushReceived divides by the packet count
  // and must not see an empty list.
  if (!received_.empty()) {
    size_t cost = static_cast<size_t>(used);
    // A resource frame's data is in the cache store, not in its packet.
    if (bytes[0] == protocol::kFrameResource) {
      // A frame of 5000 bytes with a "mount" of 4900 costs 100. The max and min keep a negative or
      // oversized "mount" from wrapping the unsigned cost.
      cost -= std::min(cost, static_cast<size_t>(std::max(0, received_[0]->getInt("mount"))));
    }
    size_t queued = 0;
    size_t queuedBytes = 0;
    if (!pushReceived(received_, cost, queued, queuedBytes)) {
      // A refused frame leaves its references with this method, so they are released here; after a
      // successful push the queue owns them.
      for (Packet* packet : received_) packet->release();
      trace::emit("net", "receive queue full: " + std::to_string(queued) + " packets (" +
                             std::to_string(queuedBytes) + " bytes) wait, a frame of " +
                             std::to_string(used) + " bytes brings " +
                             std::to_string(received_.size()) + " more; ending the connection");
      used = -1;
    }
  }
  // Drops the pointers only; the packets are by now either queued or released.
  received_.clear();
  return used;
}

void SuperManager::startChecking() {
  std::lock_guard<std::mutex> lock(queueMutex_);
  watchdog_ = kWatchdogSeconds;
}

void SuperManager::stopChecking() {
  std::lock_guard<std::mutex> lock(queueMutex_);
  // A watchdog that ran out is usually just below zero already, and update ignores any value that
  // is not above zero.
  if (watchdog_ >= 0) watchdog_ = -1.0f;
}

float SuperManager::getConnectWatchdog() {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return watchdog_;
}

void SuperManager::startNetwork() {
  // The shared command table is read from the bundle here, on the main thread, before any
  // receive thread can need it.
  CommandParser::getInstance();
  // Armed even when there is no connection object, so the screen still gets a loss event after the
  // timeout instead of waiting forever.
  startChecking();
  if (!connection_) return;
  connection_->stop();
  dropConnectionEvents();
  connection_->start(this, serverHost_, serverPort_, 0, kReceiveBufferSize, kConnectDelayMs);
}

void SuperManager::stopNetwork() {
  stopChecking();
  if (connection_) connection_->stop();
  dropConnectionEvents();
}

// Unlinks the matching events under the lock and releases them after it. The other events keep
// their order.
void SuperManager::dropConnectionEvents() {
  std::vector<LocalEvent*> dropped;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    for (auto it = events_.begin(); it != events_.end();) {
      if (isConnectionEvent((*it)->code)) {
        dropped.push_back(*it);
        // erase invalidates the iterator and returns the next one, so the loop advances only in
        // the other branch.
        it = events_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (LocalEvent* event : dropped) event->release();
  if (!dropped.empty()) {
    trace::emit("net", "dropped " + std::to_string(dropped.size()) +
                           " queued event(s) of the stopped connection");
  }
}

void SuperManager::setCodeScale(float scale) {
  if (std::isfinite(scale) && scale > 0) codeScale_ = scale;
}

// A running connection is not affected; the next startNetwork passes these values on.
void SuperManager::setServer(const std::string& host, const std::string& port) {
  serverHost_ = host;
  serverPort_ = port;
}

void SuperManager::start() {
  loggedIn_ = false;
  updateDeclined_ = false;
  // Virtual, so GameManager's version runs here and loads its own settings as well.
  loadConfig();
  if (latency_) latency_->setListener(this);
}

void SuperManager::pause() {
  if (screen_) screen_->onPause();
  // Saved after onPause, so the index covers what the screen did to the cache there.
  if (cache_) cache_->saveMap();
}

void SuperManager::resume() {
  // Ten waiting packets are kept, eleven are dropped. The held packet is not in this count, while
  // the client's own packets are.
  if (packetQueueSize() > kResumeBacklog) clearQueue(true);
  if (screen_) screen_->onResume();
}

void SuperManager::stop() {
  // A second call does nothing, so the shutdown steps run once for each manager.
  if (stopped_) return;
  stopped_ = true;
  if (cache_) cache_->saveMap();
  engine::HttpClient::destroyInstance();
  if (connection_) connection_->stop();
  engine::Director::getInstance().end();
}

void SuperManager::onPingChanged(bool fine) {
  if (screen_) screen_->onPingChanged(fine);
}

void SuperManager::setDispatchDelay(float seconds) {
  // Written so that NaN fails both tests and gives no delay.
  dispatchDelay_ = seconds > 0 ? std::min(seconds, kMaxDispatchDelaySeconds) : 0.0f;
}

void SuperManager::update(float dt) {
  // The clock runs on through a dispatch delay, so currentTime does not stall with the queues.
  clock_ += dt;
  if (dispatchDelay_ > 0) {
    // The frame that uses up the delay hands out nothing either: 0.05 s at 0.02 s a frame goes
    // 0.03, 0.01, -0.01, and the fourth frame dispatches.
    dispatchDelay_ -= dt;
    return;
  }

  bool expired = false;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (watchdog_ > 0) {
      watchdog_ -= dt;
      expired = watchdog_ <= 0;
    }
  }
  // Called after the lock is released, since clearQueue takes the same mutex. It fires once,
  // because the watchdog is no longer above zero.
  if (expired) clearQueue(true);

  if (latency_) latency_->update(dt);
  // Dispatch needs a screen; without one everything stays queued.
  if (!screen_) return;

  Packet* ready = nullptr;
  bool waiting = false;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // The front packet moves to held_ and stays there until it is ready, so later packets cannot
    // overtake it.
    if (!held_ && !packets_.empty()) {
      const QueuedPacket& head = packets_.front();
      held_ = head.packet;
      // A received packet stops counting against the bound once it leaves the queue, even if it
      // then waits in held_.
      if (head.received) {
        --receivedCount_;
        receivedBytes_ -= head.bytes;
      }
      packets_.pop_front();
    }
    // The held packet is asked once per dispatching frame and given that frame's dt. When it
    // agrees, held_ is emptied in the same step.
    if (held_ && held_->canProcess(dt)) ready = std::exchange(held_, nullptr);
    waiting = held_ != nullptr;
  }
  if (ready) {
    // Runs without the lock, so the handler may queue packets or clear the queues; ready is no
    // longer in held_ and cannot be released twice.
    screen_->RecvPacket(ready);
    ready->release();
    return;
  }
  // A packet that is not ready yet holds back the events too.
  if (waiting) return;

  LocalEvent* event = nullptr;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (!events_.empty()) {
      event = events_.front();
      events_.pop_front();
    }
  }
  if (event) {
    screen_->RecvEvent(event);
    event->release();
  }
}

void SuperManager::pushPacket(Packet* packet) {
  if (!packet) return;
  std::lock_guard<std::mutex> lock(queueMutex_);
  packets_.push_back({packet, false, 0});
}

bool SuperManager::pushReceived(const std::vector<Packet*>& packets, size_t bytes,
                                size_t& queuedCount, size_t& queuedBytes) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queuedCount = receivedCount_;
  queuedBytes = receivedBytes_;
  // Subtracting from the limit, with the count capped at it, avoids unsigned wraparound. With 250
  // packets queued there is room for 6, so a frame of 7 is refused whole.
  if (packets.size() > kMaxQueuedPackets - std::min(queuedCount, kMaxQueuedPackets) ||
      bytes > kMaxQueuedBytes - std::min(queuedBytes, kMaxQueuedBytes)) {
    return false;
  }
  // The frame's bytes are shared among its packets, the remainder going to the first.
  const size_t share = bytes / packets.size();
  // 10 bytes over 3 packets give a share of 3 and a rest of 1, so they are charged 4, 3 and 3. The
  // charges add up to the frame's cost, so receivedBytes_ returns to zero as they leave.
  size_t rest = bytes - share * packets.size();
  for (Packet* packet : packets) {
    packets_.push_back({packet, true, share + std::exchange(rest, 0)});
  }
  receivedCount_ += packets.size();
  receivedBytes_ += bytes;
  return true;
}

void SuperManager::pushEvent(int code, std::string text) {
  auto* event = new LocalEvent(code, std::move(text));
  std::lock_guard<std::mutex> lock(queueMutex_);
  events_.push_back(event);
}

void SuperManager::recvNativeData(int code, const char* text, int length) {
  // The length is explicit, so the text need not end in a zero byte and may contain one.
  pushEvent(code, text && length > 0 ? std::string(text, static_cast<size_t>(length)) : "");
}

void SuperManager::recvNativeData(int code, int value1, int value2) {
  auto* event = new LocalEvent(code, value1, value2);
  std::lock_guard<std::mutex> lock(queueMutex_);
  events_.push_back(event);
}

void SuperManager::clearQueue(bool notify) {
  // The client's own lock comes before the queue lock; never hold both here.
  if (connection_) connection_->stop();
  std::deque<QueuedPacket> packets;
  std::deque<LocalEvent*> events;
  Packet* held = nullptr;
  LocalEvent* lost =
      notify ? new LocalEvent(static_cast<int>(NetEventCode::ConnectionLost), "") : nullptr;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Swapping empties the queues in one short hold of the lock; the counters are reset in that
    // same hold so they keep matching packets_.
    packets.swap(packets_);
    receivedCount_ = 0;
    receivedBytes_ = 0;
    events.swap(events_);
    held = std::exchange(held_, nullptr);
    // Added in the same hold as the swap, so it comes ahead of anything another thread queues
    // afterwards.
    if (lost) events_.push_back(lost);
  }
  // Released outside the lock: a packet's destructor may release objects of its own.
  if (held) held->release();
  for (const QueuedPacket& queued : packets) queued.packet->release();
  for (LocalEvent* event : events) event->release();
}

size_t SuperManager::packetQueueSize() {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return packets_.size();
}

size_t SuperManager::receivedQueueSize() {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return receivedCount_;
}

size_t SuperManager::receivedQueueBytes() {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return receivedBytes_;
}

size_t SuperManager::eventQueueSize() {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return events_.size();
}

void SuperManager::changeVolumn() {
  effectsVolume_ = switches_[static_cast<int>(ConfigType::Voice)] ? 0.5f : 1.0f;
}

void SuperManager::loadConfig() {
  for (int i = 0; i < kConfigTypeCount; ++i) {
    switches_[i] =
        settings_.getBool(settings_key::kSwitches[i].key, settings_key::kSwitches[i].fallback);
  }
  serverHost_ = settings_.getString(settings_key::kIp, "");
  serverPort_ = settings_.getString(settings_key::kPort, "");
  settings_.moveSecretsOutOfStore();
  // Has to follow the loop above, as the volume is derived from the Voice switch.
  changeVolumn();
  trace::emit(
      "settings",
      "loaded sound=" + std::to_string(switches_[0]) + " vibrate=" + std::to_string(switches_[1]) +
          " voice=" + std::to_string(switches_[2]) + " black=" + std::to_string(switches_[3]) +
          " confirm=" + std::to_string(switches_[4]) + " invite=" + std::to_string(switches_[5]) +
          " volume=" + (effectsVolume_ == 0.5f ? "0.5" : "1.0"));
  loadLanguageFile();
}

void SuperManager::loadLanguage(int index, bool apply) {
  if (!language_.select(index, apply)) return;
  // Stores the index the table settled on, not the argument: with 3 names, asking for 4 stores 1.
  // A refused selection leaves the setting as it was.
  settings_.setInt(settings_key::kLanguage, language_.index());
}

std::string SuperManager::getLocalString(int id, bool upper) const {
  std::string text = language_.text(id);
  // The case change uses the language file's own letter tables.
  return upper ? convertCase(text, language_.lower(), language_.upper(), LetterCase::Upper) : text;
}

void SuperManager::loadLanguageFile() {
  engine::Ref<Obj> file = engine::Ref<Obj>::adopt(new Obj(Obj::ObjType::None));
  if (!entry::loadLang(kLanguageFile, *file) || file->getType() != Obj::ObjType::Map) {
    std::string path = std::string("data.bundle/") + kLanguageFile;
    // Looked up only to tell a missing file from an unreadable one in the trace; both end with no
    // texts.
    bool present = engine::FileUtils::getInstance().isFileExist(path);
    trace::emit("language", "file " + path + (present ? " unreadable" : " missing"));
    applyLanguageFile(nullptr);
    return;
  }
  applyLanguageFile(file.get());
  trace::emit("language",
              language_.name() + " " + std::to_string(language_.textCount()) + " texts");
}

void SuperManager::applyLanguageFile(Obj* file) {
  language_.setFile(file);
  if (!file) {
    language_.setLetters("", "");
    // Returns before loadLanguage, so the stored language choice survives a run without a language
    // file.
    return;
  }
  language_.setLetters(entry::decodeBase64(file->getString("lower", "")),
                       entry::decodeBase64(file->getString("upper", "")));
  // Comes after setFile because defaultIndex depends on the file. loadLanguage also saves the
  // result, so a default used once becomes the stored choice.
  loadLanguage(settings_.getInt(settings_key::kLanguage, language_.defaultIndex()), true);
}
