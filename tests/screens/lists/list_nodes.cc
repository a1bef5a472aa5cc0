/*
 * Supplies the row and the three-tab screen with which the list tests run without a server. The
 * screen builds pages of test rows and logs each page request instead of sending it; the test then
 * routes a reply in by hand. onPacket offers that reply to the tabs in order, and the first one
 * that accepts it has its page refreshed.
 */
#include "tests/screens/lists/list_nodes.h"

#include <algorithm>

#include "ui/scroll/scroll_grid.h"

namespace liststest {

int TestRow::made = 0;

bool TestRow::init(const engine::Size& size) {
  if (!TouchControl::init()) return false;
  ++made;
  setContentSize(size);
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  button_ = NodeButton::create();
  button_->setContentSize(engine::Size(size.width / 4, size.height));
  // The button fills the right quarter: a row 400 wide gets a button 100 wide at x = 300.
  button_->setPosition(size.width - size.width / 4, 0);
  addTouchAndChild(button_, 0);
  return true;
}

void TestRow::setData(Packet* packet, int index) {
  setPacket(packet);
  setIndex(index);
  shownId_ = packet ? packet->getString("id") : "";
}

std::vector<std::string> shownIds(ScrollGrid* grid) {
  std::vector<std::pair<int, std::string>> rows;
  for (engine::Node* node : grid->getShownItems()) {
    auto* row = dynamic_cast<TestRow*>(node);
    if (row) rows.emplace_back(row->getIndex(), row->shownId());
  }
  // The pairs sort by numeric row index first, so row 10 follows row 9 whatever order the grid
  // lists its nodes in.
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> ids;
  for (auto& [index, id] : rows) ids.push_back(id);
  return ids;
}

LoadablePage* FakeListScreen::newPage(int commandId) {
  ++pagesMade;
  LoadablePage* page = LoadablePage::create<TestRow>(
      getSize(), engine::Size(getSize().width, kRowHeight), requestThroughScreen());
  page->setActionSource([](engine::Node* row) -> ITouchable* {
    auto* test = dynamic_cast<TestRow*>(row);
    return test ? test->getButton() : nullptr;
  });
  return page;
}

void FakeListScreen::callRequest(LoadablePage* page) {
  PageInfo* info = page->getInfo();
  log.push_back(std::to_string(info->getSubId()) + ":" + std::to_string(info->nextStart()));
}

void FakeListScreen::createPrivateData() {
  for (int sub = 0; sub < 3; ++sub) addTab("tab " + std::to_string(sub), kCommand, sub, "id");
}

bool FakeListScreen::onItemClicked(int code, Packet* packet, DynamicItem* item) {
  log.push_back("click " + std::to_string(code) + " " + (packet ? packet->getString("id") : "-"));
  return true;
}

bool FakeListScreen::onPacket(Packet* packet) {
  for (int tab = 0; tab < getTabCount(); ++tab) {
    PageInfo* info = getInfo(tab);
    // A reply without "sub" is offered as -1, which is none of the sub ids 0 to 2. The rows must
    // be merged before onInfoLoaded runs.
    if (info->onLoad(packet, packet->getName(), packet->getInt("sub", -1))) {
      onInfoLoaded(info);
      return true;
    }
  }
  return false;
}

}  // namespace liststest
