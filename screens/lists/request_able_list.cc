/*
 * Holds the rows of one list and the flags that choose between rows, spinner and empty text.
 * requestData sends the request once, onPacket lets the parse callback claim the reply, and
 * preShow works out the flags again. Changes to the rows are reported through the view port, which
 * is a do-nothing default until setView.
 */
#include "screens/lists/request_able_list.h"

#include "core/message/packet.h"
#include "core/request/network_requester.h"

RequestAbleList::RequestAbleList(int commandId, RequestFn request, ParseFn parse,
                                 const std::string& rowKey)
    : commandId_(commandId), rows_(rowKey), request_(std::move(request)), parse_(std::move(parse)) {
  if (!parse_) {
    parse_ = [](Packet* packet, RequestAbleList& page, const std::string&) {
      return page.defaultReply(packet);
    };
  }
}

RequestAbleList::RequestFn RequestAbleList::gameActionRequest(
    std::function<NetworkRequester*()> requester) {
  return [requester = std::move(requester)](const std::string& key, RequestAbleList& page) {
    // Looked up at each request, so the function can be built before a requester exists.
    NetworkRequester* to = requester ? requester() : nullptr;
    if (to) to->gameAction(page.getCommandId(), "", "username", key);
  };
}

void RequestAbleList::requestData() {
  if (!needRequest_) return;
  // Cleared before the call, so a nested requestData from the callback cannot send a second
  // request.
  needRequest_ = false;
  if (request_) request_(key_, *this);
}

void RequestAbleList::preShow(const std::string& key) {
  key_ = key;
  if (!rows_.empty()) {
    spinnerVisible_ = false;
  } else if (needRequest_) {
    // With no rows and no request due, the spinner stays as it was, so it keeps turning while a
    // reply is awaited.
    spinnerVisible_ = true;
  }
  emptyTextVisible_ = rows_.empty() && !spinnerVisible_;
}

bool RequestAbleList::onPacket(Packet* packet, const std::string& key) {
  if (!packet || !parse_(packet, *this, key)) return false;
  view_->rowsChanged();
  view_->scrollToTop();
  // Hidden before preShow, otherwise a reply without rows would leave the spinner on and the empty
  // text hidden.
  spinnerVisible_ = false;
  preShow(key);
  return true;
}

void RequestAbleList::clean() {
  rows_.clear();
  needRequest_ = true;
}

void RequestAbleList::addPackets(const Packet* reply) {
  rows_.addChildren(reply);
  needRequest_ = false;
  view_->rowsChanged();
}

bool RequestAbleList::defaultReply(Packet* packet) {
  if (packet->getName() == commandId_) {
    addPackets(packet);
    return true;
  }
  int name = packet->getName();
  if (commandId_ == kRowActionCommand && (name == kRowActionDone || name == kRowActionFailed)) {
    view_->showToast(packet->getString("message"), kToastSeconds);
    // A reply without a code is not taken for success, nor one without the row it names.
    if (packet->contain("code") && packet->getInt("code", -1) == 0 && packet->contain("id") &&
        rows_.removeWhere("id", packet->getString("id"))) {
      view_->rowsChanged();
      // Removing the last row has to bring up the empty text.
      preShow(key_);
    }
  }
  // Also reached after a row was removed, so onPacket does not scroll the list to the top.
  return false;
}

Packet* RequestAbleList::getRow(int index) const {
  return index < 0 ? nullptr : rows_.at(static_cast<size_t>(index));
}
