#pragma once

#include <functional>
#include <string>

#include "screens/lists/list_view_port.h"
#include "screens/lists/row_set.h"

class NetworkRequester;
class Packet;

// One server-fed list: it asks for its rows once, takes the reply that is meant for it and
// says whether a spinner or the empty-list text shows. The view that draws the rows (a grid of
// recycled row nodes) reads getItemCount/getRow and is told through ListViewPort. The page node
// RequestAblePage shows one.
class RequestAbleList {
 public:
  // "A page is needed": sends the request for key.
  using RequestFn = std::function<void(const std::string& key, RequestAbleList& page)>;
  // True when packet was the reply for this page (and the page took its rows).
  using ParseFn =
      std::function<bool(Packet* packet, RequestAbleList& page, const std::string& key)>;

  static constexpr int kRowActionCommand = 60;
  static constexpr int kRowActionDone = 62;
  static constexpr int kRowActionFailed = 63;
  static constexpr float kToastSeconds = 3;

  // An empty parse callback is replaced by defaultReply. Rows are told apart by rowKey (see
  // RowSet; "" keeps every row).
  RequestAbleList(int commandId, RequestFn request, ParseFn parse = nullptr,
                  const std::string& rowKey = "");
  virtual ~RequestAbleList() = default;
  RequestAbleList(const RequestAbleList&) = delete;
  RequestAbleList& operator=(const RequestAbleList&) = delete;

  // The request of a page built without one: gameAction(command id, "", "username", key) on
  // the requester given at the time (none: nothing is sent).
  static RequestFn gameActionRequest(std::function<NetworkRequester*()> requester);

  void setView(ListViewPort* view) { view_ = view ? view : &noView_; }

  // Sends the request once: only while need-request holds, which it then clears.
  virtual void requestData();
  // Shows the list for key: the spinner while the first reply is awaited, the empty-list text
  // when there are no rows and no spinner.
  virtual void preShow(const std::string& key);
  // Offers a packet; when the parse callback takes it the view goes back to the top.
  virtual bool onPacket(Packet* packet, const std::string& key);
  // Empties the rows and arms the next request.
  virtual void clean();
  // Appends a reply's children (repeats skipped); the first request is then no longer needed.
  void addPackets(const Packet* reply);

  // The reply handler of a page without a parse callback: a packet of the page's command is
  // its rows; on a row-action page (command 60) the answers 62 and 63 toast their "message"
  // and, when "code" is 0, remove the row of that "id" (false: they are not the rows).
  bool defaultReply(Packet* packet);

  int getCommandId() const { return commandId_; }
  const std::string& key() const { return key_; }
  int getItemCount() const { return static_cast<int>(rows_.size()); }
  // The row at index, null outside the list.
  Packet* getRow(int index) const;
  const RowSet& rows() const { return rows_; }
  bool needRequest() const { return needRequest_; }
  void setNeedRequest(bool need) { needRequest_ = need; }
  bool spinnerVisible() const { return spinnerVisible_; }
  bool emptyTextVisible() const { return emptyTextVisible_; }

 protected:
  RowSet& mutableRows() { return rows_; }
  void hideSpinner() { spinnerVisible_ = false; }
  ListViewPort& view() { return *view_; }
  const RequestFn& request() const { return request_; }

 private:
  int commandId_;
  std::string key_;
  bool spinnerVisible_ = false;
  bool needRequest_ = true;
  bool emptyTextVisible_ = false;
  RowSet rows_;
  RequestFn request_;
  ParseFn parse_;
  ListViewPort noView_;
  ListViewPort* view_ = &noView_;
};
