#pragma once

#include <memory>
#include <string>

namespace engine {
class HttpClient;
}

// A usage log posted to a tracking service: each line is "[hh:mm:ss][id]text", lines gather in
// a buffer and go out in batches, one POST at a time, through the engine's HTTP client. Without
// a link, or once three posts in a row have failed, nothing is logged. Main-thread only.
class SmartTracker {
 public:
  static SmartTracker& getInstance();

  // Posts through `client`; null means the program's client (engine::HttpClient::getInstance).
  explicit SmartTracker(engine::HttpClient* client = nullptr);
  virtual ~SmartTracker();
  SmartTracker(const SmartTracker&) = delete;
  SmartTracker& operator=(const SmartTracker&) = delete;

  virtual bool getActived() const { return active_; }
  virtual void setActived(bool active) { active_ = active; }
  virtual std::string getLink() const { return link_; }
  virtual void setLink(const std::string& link) { link_ = link; }

  // Reads the installation id from the manager's settings (setting "tracker"), or draws one
  // (three digits) and stores it; switches logging on. Needs the manager.
  void init();
  // Logs one line; posts at once unless a post is under way.
  void send(const std::string& text);
  // The start-up line: "AppStarted: " + the manager's platform word.
  void sendAppStarted();

  const std::string& id() const { return id_; }
  const std::string& buffer() const { return buffer_; }
  bool sending() const { return sending_; }
  int failures() const { return failures_; }

 private:
  void post();
  void onReply(bool ok);
  engine::HttpClient& client();

  engine::HttpClient* client_;
  std::string buffer_;
  std::string id_;
  std::string link_;
  bool active_ = false;
  bool sending_ = false;
  int failures_ = 0;
  // Cleared when the tracker goes, so a late reply finds nobody to tell.
  std::shared_ptr<SmartTracker*> self_;
};
