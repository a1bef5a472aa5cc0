/*
 * Binds the list to one PageInfo at a time: its rows are copied in for display, while paging state
 * and offset stay in the PageInfo. First-page and end-of-scroll requests both pass through
 * askNextPage, where takeRequest refuses an offset already asked for.
 */
#include "screens/lists/loadable_list.h"

#include <cmath>

LoadableList::LoadableList(PageRequestFn request)
    : RequestAbleList(-1, nullptr), pageRequest_(std::move(request)) {}

void LoadableList::setInfo(PageInfo* info) {
  if (info_) info_->setSavedOffset(view().offset());
  info_ = engine::Ref<PageInfo>(info);
  // Also arms the request flag, so each branch below has to set it again.
  clean();
  if (!info_) {
    setNeedRequest(false);
  } else if (info_->rows().empty()) {
    setNeedRequest(info_->hasMore());
  } else {
    for (Packet* row : info_->rows().rows()) mutableRows().add(row);
    setNeedRequest(false);
  }
  // The view drops its scroll state here, so the saved offset can be restored only afterwards.
  view().rowsChanged();
  if (info_) view().setOffset(info_->savedOffset());
}

void LoadableList::onLoaded(PageInfo* info) {
  setInfo(info ? info : info_.get());
  if (info_ && info_->scrollToTop()) view().scrollToTop();
  hideSpinner();
  preShow("");
}

bool LoadableList::onScrollChanged(bool settled, float position) {
  // A position that is not a number is taken as the top.
  bool atEnd = !std::isnan(position) && position > kEndFraction;
  if (settled && atEnd) askNextPage();
  return atEnd;
}

void LoadableList::requestData() {
  if (!needRequest()) return;
  setNeedRequest(false);
  askNextPage();
}

void LoadableList::askNextPage() {
  int start = 0;
  if (!info_ || !info_->takeRequest(&start)) return;
  ++requests_;
  if (pageRequest_) pageRequest_(*this, start);
}
