#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/message/packet.h"
#include "engine/base/object.h"
#include "engine/math/geometry.h"
#include "screens/lists/loadable_screen.h"
#include "ui/buttons/node_button.h"
#include "ui/popup/dynamic_page.h"
#include "ui/touch/touch_control.h"

namespace liststest {

// A list row: the "id" of its packet as its text, and one button (the page's action source).
class TestRow : public TouchControl, public DynamicItem {
 public:
  using TouchControl::init;
  bool init(const engine::Size& size);
  using TouchControl::setData;
  void setData(Packet* packet, int index) override;
  void updateContent() override { ++updates; }

  const std::string& shownId() const { return shownId_; }
  NodeButton* getButton() const { return button_; }
  int updates = 0;

  // Rows made since the last reset, by every TestRow factory.
  static int made;

 private:
  NodeButton* button_ = nullptr;  // child
  std::string shownId_;
};

// The ids shown by a grid's row nodes, top to bottom.
std::vector<std::string> shownIds(ScrollGrid* grid);

// A screen of three tabs of command 40 (sub ids 0, 1, 2): it writes down each request as
// "<sub>:<start>" and each click as "click <code> <id>", and merges replies of command 40 into
// the tab named by their "sub".
class FakeListScreen : public LoadableScreen {
 public:
  static constexpr int kCommand = 40;
  static constexpr float kRowHeight = 100;

  static FakeListScreen* create() { return GameScreen::make<FakeListScreen>(); }

  std::string getName() const override { return "FakeListScreen"; }
  LoadablePage* newPage(int commandId) override;
  void callRequest(LoadablePage* page) override;
  void createPrivateData() override;
  bool onItemClicked(int code, Packet* packet, DynamicItem* item) override;
  bool onPacket(Packet* packet) override;
  void sendPacket(Packet* packet) override {}

  std::vector<std::string> take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  int pagesMade = 0;
};

}  // namespace liststest
