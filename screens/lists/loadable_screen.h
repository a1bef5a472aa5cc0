#pragma once

#include <string>

#include "engine/base/retain_vector.h"
#include "engine/math/geometry.h"
#include "screens/game/game_screen.h"
#include "screens/lists/loadable_page.h"
#include "screens/lists/page_info.h"
#include "ui/scroll/scroll_adapters.h"
#include "ui/scroll/scroller_listener.h"

class DynamicItem;
class ScrollPage;
class TitleIndicator;

// A full screen of tabbed server-fed lists: a tab strip over a horizontal pager of LoadablePages,
// one PageInfo per tab holding that tab's rows, paging state and saved offset. Pages are recycled
// by the pager: a page node taken for another tab keeps the old tab's offset in its PageInfo and
// shows the new one's rows; a pooled node still holding the tab asked for gives it up first, so
// its offset is kept whichever node the pager hands back. Once the pager rests, the page shown asks
// for its first rows.
//
// The concrete screen adds its tabs in createPrivateData, makes the pages (newPage), sends their
// requests (callRequest) and answers row clicks (onItemClicked); a reply it merges into a tab's
// PageInfo is shown with onInfoLoaded.
class LoadableScreen : public GameScreen, public ScrollPageAdapter, public ScrollerListener {
 public:
  static constexpr int kStripZ = 4;
  static constexpr int kShadowZ = 8;

  bool init() override;

  // --- hooks, in the order init calls them
  // After the tabs are in: the edge shadows at the top corners.
  virtual void onCreated();
  // The tab strip (a title strip as wide as the visible width less 210, at the top).
  virtual TitleIndicator* createIndicator();
  // The page area: the visible size less 90 at the top.
  virtual engine::Size getSize();
  virtual void createHeader() {}
  int getPageCount() override;
  // A new page for a tab of that command.
  virtual LoadablePage* newPage(int commandId) = 0;
  // The page for tab `index`, a recycled page node when the pager offers one.
  engine::Node* getPage(int index, engine::Node* reuse) override;
  // The pager's moves: once it rests, the page shown asks for its first rows.
  void onScrollChanged(bool stopped) override;
  // Sends the request for the next rows of the page's PageInfo (its nextStart()).
  virtual void callRequest(LoadablePage* page) = 0;
  // Adds the tabs (addTab) and the screen's own data.
  virtual void createPrivateData() = 0;
  // A row's button was clicked; true makes the row update its content.
  virtual bool onItemClicked(int code, Packet* packet, DynamicItem* item) = 0;

  // A tab: its title in the strip and its PageInfo (rows told apart by rowKey, "" keeps all).
  PageInfo* addTab(const std::string& title, int commandId, int subId,
                   const std::string& rowKey = "");
  // A reply was merged into info: the page showing it (if any) shows the rows.
  void onInfoLoaded(PageInfo* info);
  // The request every page made by newPage should use: it goes to callRequest.
  static LoadablePage::PageRequestFn requestThroughScreen();

  bool back() override;

  int getTabCount() const { return static_cast<int>(infos_.size()); }
  PageInfo* getInfo(int index) const;
  // The tab shown (the pager's index).
  int getCurrentTab() const;
  // The shown page node of tab `index`, or null.
  LoadablePage* getShownPage(int index) const;
  ScrollPage* getPager() const { return pager_; }
  TitleIndicator* getIndicator() const { return indicator_; }

 protected:
  LoadableScreen() = default;

 private:
  engine::Size pageArea_;
  ScrollPage* pager_ = nullptr;  // children
  TitleIndicator* indicator_ = nullptr;
  engine::RetainVector<PageInfo> infos_;
  // Every page node made, shown or pooled by the pager.
  engine::RetainVector<LoadablePage> pages_;
};
