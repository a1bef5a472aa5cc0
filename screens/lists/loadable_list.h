#pragma once

#include <functional>

#include "engine/base/object.h"
#include "screens/lists/page_info.h"
#include "screens/lists/request_able_list.h"

// A list that pages through a tab's PageInfo: its first page when shown, the next one when the
// view comes to rest at the end, each page asked for once. The page node LoadablePage shows one.
class LoadableList : public RequestAbleList {
 public:
  // "A page is needed": ask for rows from start (the PageInfo's command and sub id name them).
  using PageRequestFn = std::function<void(LoadableList& page, int start)>;

  // Beyond this fraction of its length a resting view asks for the next page.
  static constexpr float kEndFraction = 0.99f;

  explicit LoadableList(PageRequestFn request);

  // Switches to info (null: none): keeps the view's offset in the previous one, shows info's
  // rows and restores its offset; a tab without rows needs its request while it has more.
  void setInfo(PageInfo* info);
  PageInfo* getInfo() const { return info_.get(); }
  // A reply was merged into info (null: the current one): show it, at the top when asked.
  void onLoaded(PageInfo* info);
  // The view scrolled to position (0 top, 1 end); settled once it rests. Returns whether the
  // position is beyond the end fraction.
  bool onScrollChanged(bool settled, float position);

  void requestData() override;

  // Requests sent since creation.
  int requestCount() const { return requests_; }

 private:
  void askNextPage();

  PageRequestFn pageRequest_;
  engine::Ref<PageInfo> info_;
  int requests_ = 0;
};
