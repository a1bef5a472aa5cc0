#include "ui/popup/dynamic_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message/packet.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/ui_env.h"
#include "ui/popup/dynamic_title.h"
#include "ui/scroll/scroll_page.h"
#include "ui/tabs/title_indicator.h"

namespace {

using engine::Size;
using engine::Vec2;

// A page that counts its requests and writes "<name> preShow <key>" and "<name> packet <id>"
// into a shared log; it consumes the packets whose command id is its `takes`.
class CountingPage : public DynamicPage {
 public:
  static CountingPage* create(std::string name, std::vector<std::string>* log, int takes = -1) {
    auto* page = engine::createAutoreleased<CountingPage>();
    page->name_ = std::move(name);
    page->log_ = log;
    page->takes_ = takes;
    return page;
  }
  void requestData() override { ++requests; }
  void preShow(const std::string& key) override { log_->push_back(name_ + " preShow " + key); }
  bool onPacket(Packet* packet, const std::string& key) override {
    log_->push_back(name_ + " packet " + std::to_string(packet->getName()));
    return packet->getName() == takes_;
  }
  int requests = 0;

 private:
  std::string name_;
  std::vector<std::string>* log_ = nullptr;
  int takes_ = -1;
};

std::vector<std::string> registryLog;

}  // namespace

VEXMORA_REGISTER_UI(kPopup, DynamicPopup, [] {
  DynamicPopup* popup = DynamicPopup::create();
  popup->addPage("One", CountingPage::create("one", &registryLog), 0.5f);
  popup->addPage("Two", CountingPage::create("two", &registryLog), 0.5f);
  return popup;
});

namespace {

class DynamicPopupTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    screen_ = startScreen();
    popup_ = DynamicPopup::create();
    hold_ = popup_;  // shown and hidden again: the screen holds it only while shown
    popup_->setPageKey("key");
    for (int i = 0; i < 3; ++i) {
      pages_.push_back(CountingPage::create("p" + std::to_string(i), &log_, 10 + i));
      popup_->addPage("Tab " + std::to_string(i), pages_.back(), 1.0f / 3);
    }
  }
  void TearDown() override {
    popup_->hide();
    hold_.reset();
    leaveScreen(screen_);
    UiTest::TearDown();
  }
  void open() {
    popup_->show();
    frames_.runFor(popup_->getShowTime() + 0.1f);
  }
  void restPager() {
    for (int i = 0; i < 300 && !popup_->getPager()->isStopped(); ++i) frames_.step();
  }
  // A quick sideways flick across the pager (negative dx turns to the next page).
  void flick(float dx) {
    const Vec2 at = popup_->getPager()->convertToWorldSpace(Vec2(368, 200));
    input_.touchDownAt(at);
    for (int i = 1; i <= 3; ++i) {
      frames_.step();
      input_.touchMoveTo(at + Vec2(dx * static_cast<float>(i) / 3, 0));
    }
    input_.touchUpAt(at + Vec2(dx, 0));
    restPager();
  }
  // A short drag that comes back to rest on the same page.
  void nudge() {
    const Vec2 at = popup_->getPager()->convertToWorldSpace(Vec2(368, 200));
    input_.touchDownAt(at);
    frames_.step();
    input_.touchMoveTo(at + Vec2(-30, 0));
    frames_.runFor(0.3f);
    input_.touchUpAt(at + Vec2(-30, 0));
    restPager();
  }

  uitest::TestScreen* screen_ = nullptr;
  DynamicPopup* popup_ = nullptr;
  engine::Ref<DynamicPopup> hold_;
  std::vector<CountingPage*> pages_;
  std::vector<std::string> log_;
};

TEST_F(DynamicPopupTest, TabsShareTheBarAndPagesAreShownOnceFocused) {
  DynamicPopup* half = DynamicPopup::create();
  half->addPage("Half", DynamicPage::create(), 0.5f);
  EXPECT_EQ(half->getTabBar()->getItemAt(0)->getContentSize(), Size(280, 70));

  EXPECT_EQ(popup_->getPageCount(), 3);
  EXPECT_EQ(popup_->getPager()->getContentSize(), Size(830 - 90 - 4, 560 - 135 - 4));
  EXPECT_TRUE(log_.empty());
  open();
  // The first tab is focused and its page shown; once the pager rests it asks for its data.
  EXPECT_EQ(popup_->getTabBar()->getFocusedIndex(), 0);
  EXPECT_EQ(log_, std::vector<std::string>{"p0 preShow key"});
  EXPECT_EQ(pages_[0]->requests, 1);
  EXPECT_EQ(pages_[1]->requests, 0);
  auto* title = dynamic_cast<DynamicTitle*>(popup_->getTabBar()->getItemAt(0));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->getLight()->isVisible());
  EXPECT_EQ(title->getTitle()->getColor(), engine::Color3::fromRgb(0xFFCC00));
}

// Widths as laid out in a drawn frame, after the bar's first layout.
TEST_F(DynamicPopupTest, TabsKeepTheirGivenWidthsThroughTheFirstLayout) {
  struct Case {
    const char* what;
    std::vector<float> given;
    std::vector<float> laid;
  };
  const Case cases[] = {
      {"one half", {0.5f}, {280}},
      {"three quarter-width tabs", {0.25f, 0.25f, 0.25f}, {140, 140, 140}},
      {"design units", {200, 0.5f}, {200, 280}},
      {"no widths: the bar shares out", {0, 0}, {280, 280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Ref<DynamicPopup> popup(DynamicPopup::create());
    for (float width : c.given) popup->addPage("Tab", DynamicPage::create(), width);
    popup->show();
    frames_.runFor(popup->getShowTime() + 0.1f);
    TitleIndicator* bar = popup->getTabBar();
    ASSERT_EQ(bar->getItemCount(), static_cast<int>(c.laid.size()));
    for (size_t i = 0; i < c.laid.size(); ++i) {
      EXPECT_FLOAT_EQ(bar->getItemAt(static_cast<int>(i))->getContentSize().width, c.laid[i]) << i;
    }
    popup->hide();
    frames_.runFor(popup->getShowTime() + 0.1f);
  }
}

TEST_F(DynamicPopupTest, SwipingTurnsThePageFocusesItsTabAndMovesTheRaisedPiece) {
  open();
  const float tab = 560.0f / 3;
  // Tab 0's centre lies a third of the bar left of the middle.
  EXPECT_FLOAT_EQ(popup_->getPiece(3)->getPositionX(), tab / 2 - 280);
  flick(-90);
  EXPECT_EQ(popup_->getPager()->getCurrentIndex(), 1);
  EXPECT_EQ(popup_->getTabBar()->getFocusedIndex(), 1);
  EXPECT_EQ(pages_[1]->requests, 1);
  engine::NineSliceSprite* raised = popup_->getPiece(3);
  EXPECT_FLOAT_EQ(raised->getPositionX(), 0);  // the middle tab
  EXPECT_EQ(raised->getContentSize(), Size(tab + 50, 101));
  // The top edge is split around it, each part reaching the page area's side.
  EXPECT_FLOAT_EQ(popup_->getPiece(1)->getPositionX(), -(tab + 50) / 2);
  EXPECT_FLOAT_EQ(popup_->getPiece(1)->getContentSize().width, 370 - (tab + 50) / 2);
  EXPECT_FLOAT_EQ(popup_->getPiece(2)->getPositionX(), (tab + 50) / 2);
  EXPECT_FLOAT_EQ(popup_->getPiece(2)->getContentSize().width, 370 - (tab + 50) / 2);

  // A tap on the last tab turns the pager there.
  input_.tapNode(*popup_->getTabBar()->getItemAt(2));
  restPager();
  EXPECT_EQ(popup_->getPager()->getCurrentIndex(), 2);
  EXPECT_EQ(pages_[2]->requests, 1);
}

// However often the pager comes to rest, each page asks once until it says it needs data
// again.
TEST_F(DynamicPopupTest, PagesAskForTheirDataOncePerNeedNotOnEveryRest) {
  open();
  for (int round = 0; round < 10; ++round) {
    flick(-90);
    nudge();
    flick(90);
    nudge();
  }
  popup_->getPager()->setState(Scroller::kRebind);  // a re-layout rests the pager too
  frames_.step(2);
  EXPECT_EQ(pages_[0]->requests, 1);
  EXPECT_EQ(pages_[1]->requests, 1);
  EXPECT_EQ(pages_[2]->requests, 0);

  pages_[1]->setNeedsData(true);
  flick(-90);
  nudge();
  EXPECT_EQ(pages_[1]->requests, 2);

  // Shown again later, the pages keep what they have.
  popup_->hide();
  frames_.runFor(0.2f);
  open();
  restPager();
  EXPECT_EQ(pages_[0]->requests, 1);
  EXPECT_EQ(pages_[1]->requests, 2);
}

TEST_F(DynamicPopupTest, PacketsGoToThePagesInOrderUntilOneTakesIt) {
  open();
  log_.clear();
  engine::Ref<Packet> forSecond = createPacket(11, 0);
  EXPECT_TRUE(popup_->onPacket(forSecond.get()));
  EXPECT_EQ(log_, (std::vector<std::string>{"p0 packet 11", "p1 packet 11"}));
  log_.clear();
  engine::Ref<Packet> forNobody = createPacket(99, 0);
  EXPECT_FALSE(popup_->onPacket(forNobody.get()));
  EXPECT_EQ(log_.size(), 3u);
}

}  // namespace
