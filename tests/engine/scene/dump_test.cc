/*
 * Checks the text form of a node tree, with two spaces of indent per level, and the number format
 * it uses.
 */
#include "engine/scene/dump.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;

TEST(Dump, IndentsChildrenInDrawingOrderWithTagNameAndVisibility) {
  engine::Ref<Node> root = Node::create();
  root->setName("root");
  root->setContentSize(engine::Size(1280, 768));
  Node* back = Node::create();
  back->setPosition(10.5f, -3);
  back->setVisible(false);
  // The third argument is a tag here and a name further down; the dump shows them as #4 and as a
  // quoted, escaped string.
  root->addChild(back, -1, 4);
  Node* front = Node::create();
  front->addChild(Node::create(), 0, "say \"hi\"\n");
  root->addChild(front, 2);
  EXPECT_EQ(engine::dumpTree(*root),
            "Node \"root\" pos=(0,0) size=(1280,768)\n"
            "  Node #4 pos=(10.50,-3) size=(0,0) hidden\n"
            "  Node pos=(0,0) size=(0,0)\n"
            "    Node \"say \\\"hi\\\"\\n\" pos=(0,0) size=(0,0)\n");
  engine::AutoreleasePool::current().drain();
}

TEST(Dump, NumbersRoundToTwoDecimals) {
  EXPECT_EQ(engine::formatDumpNumber(3), "3");
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(engine::formatDumpNumber(-0.001f), "0");
  EXPECT_EQ(engine::formatDumpNumber(2.456f), "2.46");
  EXPECT_EQ(engine::formatDumpNumber(std::nanf("")), "nan");
}

}  // namespace
