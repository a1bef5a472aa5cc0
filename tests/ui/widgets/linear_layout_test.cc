/*
 * Checks a layout that stacks items in rows by tag, lowest tag at the top, and sets its own height
 * from the rows. Items are added first, and refresh then sorts, measures and places them. Expected
 * positions are written as total height minus the row centre's distance from the top, since y
 * grows upwards.
 */
#include "ui/widgets/linear_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/entry/scale.h"
#include "tests/support/engine_reset.h"
#include "tests/support/ui_registry.h"

VEXMORA_REGISTER_UI(kWidget, LinearLayout, [] {
  LinearLayout* layout = LinearLayout::create();
  layout->addItem(engine::Node::create(), 2, 0);
  layout->addItem(engine::Node::create(), 1, 0);
  layout->refresh();
  return layout;
});

namespace {

engine::Node* box(float height) {
  engine::Node* node = engine::Node::create();
  node->setContentSize(engine::Size(10, height));
  return node;
}

class LinearLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { test::resetEngine(); }
  void TearDown() override { test::resetEngine(); }
};

TEST_F(LinearLayoutTest, ItemsOfOneTagShareARowAboveTheNextTag) {
  LinearLayout* layout = LinearLayout::create();
  EXPECT_EQ(layout->getPaddingTop(), entry::scalef(15));
  // Top padding 10, gap between rows 5, bottom padding 20.
  layout->setSpacing(10, 5, 20);
  layout->setContentSize(engine::Size(300, 0));
  engine::Node* below = box(40);
  engine::Node* left = box(30);
  engine::Node* right = box(30);
  // Added ahead of tag 1 on purpose, so the order check below proves that refresh sorts by tag.
  layout->addItem(below, 2, 50);
  layout->addItem(left, 1, 20);
  layout->addItem(right, 1, 120);
  layout->refresh();

  // Rows: tag 1 (30 high) from 10 to 40, then a gap of 5, tag 2 (40 high) from 45 to 85.
  EXPECT_EQ(layout->getContentSize(), engine::Size(300, 85 + 20));
  // Row 1 spans 10 to 40 from the top, so its centre is at 25 and y is 105 - 25 = 80.
  EXPECT_EQ(left->getPositionY(), 105 - 25);
  EXPECT_EQ(right->getPositionY(), 105 - 25);
  EXPECT_EQ(below->getPositionY(), 105 - 65);
  EXPECT_EQ(left->getPositionX(), 20);
  EXPECT_EQ(right->getPositionX(), 120);
  std::vector<engine::Node*> order(layout->getItems().begin(), layout->getItems().end());
  EXPECT_EQ(order, (std::vector<engine::Node*>{left, right, below}));
  EXPECT_EQ(below->getTag(), 2);
}

TEST_F(LinearLayoutTest, HiddenItemOfANewTagDoesNotStartARow) {
  LinearLayout* layout = LinearLayout::create();
  layout->setSpacing(0, 10, 0);
  engine::Node* first = box(20);
  engine::Node* hidden = box(50);
  engine::Node* next = box(30);
  hidden->setVisible(false);
  layout->addItem(first, 1, 0);
  layout->addItem(hidden, 2, 0);
  layout->addItem(next, 2, 0);
  // The hidden item's height of 50 counts nowhere. The second row runs from 30 to 60, so its
  // centre is 45 from the top and y is 15.
  layout->refresh();
  // The hidden tag-2 item sits in the first row; the visible one starts the second.
  EXPECT_EQ(layout->getContentSize().height, 20 + 10 + 30);
  EXPECT_EQ(first->getPositionY(), 60 - 10);
  EXPECT_EQ(hidden->getPositionY(), 60 - 10);
  EXPECT_EQ(next->getPositionY(), 60 - 45);
}

TEST_F(LinearLayoutTest, EmptyLayoutIsLeftAlone) {
  LinearLayout* layout = LinearLayout::create();
  layout->setContentSize(engine::Size(5, 7));
  // With no items, refresh keeps the size set by hand instead of shrinking it to the padding.
  layout->refresh();
  layout->addItem(nullptr, 1, 0);
  EXPECT_EQ(layout->getContentSize(), engine::Size(5, 7));
}

}  // namespace
