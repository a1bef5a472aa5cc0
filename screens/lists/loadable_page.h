#pragma once

#include <functional>

#include "screens/lists/loadable_list.h"
#include "screens/lists/request_able_page.h"
#include "ui/scroll/scroller_listener.h"

class LoadableScreen;
class PageInfo;

// A page of a tabbed LoadableScreen over a LoadableList: it shows the rows of the tab's PageInfo
// and, when its grid comes to rest at the end, asks for the next rows (each page once).
class LoadablePage : public RequestAblePage, public ScrollerListener {
 public:
  // Asks for the rows of the page's PageInfo from start.
  using PageRequestFn = std::function<void(LoadablePage& page, int start)>;

  // A page of Row nodes (Row's init with rowSize); the request is required (null: no page).
  // Repeated rows are kept out by the PageInfo (its row key).
  template <typename Row>
  static LoadablePage* create(const engine::Size& pageSize, const engine::Size& rowSize,
                              PageRequestFn request) {
    if (!request) return nullptr;
    auto* page = new LoadablePage();
    RowFactory factory = [rowSize] { return engine::createAutoreleased<Row>(rowSize); };
    if (!page->init(pageSize, rowSize, std::move(factory), std::move(request))) {
      delete page;
      return nullptr;
    }
    page->autorelease();
    return page;
  }

  bool init(const engine::Size& pageSize, const engine::Size& rowSize, RowFactory factory,
            PageRequestFn request);

  virtual LoadableScreen* getScreen() const { return screen_; }
  virtual void setScreen(LoadableScreen* screen) { screen_ = screen; }
  // The grid's moves: at rest beyond the end, the next rows are asked for.
  void onScrollChanged(bool settled) override;

  // Shows info's rows and offset (null: none), keeping the grid's offset in the previous one.
  void setInfo(PageInfo* info);
  PageInfo* getInfo() const { return loadable().getInfo(); }
  // A reply was merged into info (null: the current one).
  void onLoaded(PageInfo* info);
  // A row's button: the screen's onItemClicked decides; the row refreshes when it says so.
  void globalClick(ITouchable* source) override;

  LoadableList& loadable() { return static_cast<LoadableList&>(list()); }
  const LoadableList& loadable() const { return static_cast<const LoadableList&>(list()); }

  const char* kindName() const override { return "LoadablePage"; }

 protected:
  LoadablePage() = default;

 private:
  LoadableScreen* screen_ = nullptr;  // the screen holds the pager that holds this page
};
