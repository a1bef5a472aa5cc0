/*
 * Checks a toast: show sets the text and colour, fits the background around the label, makes the
 * toast visible and starts the time after which it hides. The fixture puts the toast in a running
 * scene and the tests advance time by stepping frames, so no real waiting is involved.
 */
#include "ui/widgets/toast.h"

#include <gtest/gtest.h>

#include <string>

#include "core/entry/scale.h"
#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/ui_registry.h"
#include "ui/widgets/widget_images.h"

// Shows the toast before it belongs to any scene, so show must not depend on a parent.
VEXMORA_REGISTER_UI(kWidget, Toast, [] {
  Toast* toast = Toast::create();
  toast->show("Saved", 0.2f, engine::Color3::white());
  return toast;
});

namespace {

using engine::Size;

class ToastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    engine::ImageRegistry::getInstance().add(entry::ImageName::IMG_TOASTBG, Size(60, 40));
    scene = engine::Scene::create();
    toast = Toast::create();
    scene->addChild(toast);
    engine::Director::getInstance().runWithScene(scene.get());
    frames.step();
  }
  void TearDown() override {
    scene.reset();
    test::resetEngine();
  }

  test::FrameDriver frames;
  engine::Ref<engine::Scene> scene;
  // Owned by the scene, so it is not to be used once scene is reset.
  Toast* toast = nullptr;
};

TEST_F(ToastTest, ShowsTheTextOnItsBackgroundThenHidesAfterItsTime) {
  EXPECT_FALSE(toast->isVisible());
  toast->show("Saved", 2.0f, engine::Color3(255, 255, 0));
  EXPECT_TRUE(toast->isVisible());
  EXPECT_EQ(toast->getLabel()->getString(), "Saved");
  EXPECT_EQ(toast->getLabel()->getColor(), engine::Color3(255, 255, 0));
  EXPECT_EQ(toast->getLabel()->getFontFile(), "fonts/RobotoSlab-Light.ttf");
  EXPECT_EQ(toast->getLabel()->getOpacity(), 200);
  EXPECT_EQ(toast->getBackground()->getOpacity(), 200);
  const Size text = toast->getLabel()->getContentSize();
  EXPECT_EQ(toast->getBackground()->getPreferredSize(),
            Size(text.width + entry::scalef(40), text.height + entry::scalef(30)));
  EXPECT_EQ(toast->getBackground()->getImageName(), entry::ImageName::IMG_TOASTBG);

  // The two runs stop at 1.9 and 2.1 seconds, leaving 0.1 on either side of the limit for frame
  // rounding.
  frames.runFor(1.9f);
  EXPECT_TRUE(toast->isVisible());
  frames.runFor(0.2f);
  EXPECT_FALSE(toast->isVisible());
}

TEST_F(ToastTest, LongTextWrapsAtSixHundredAndShortTextUnwrapsAgain) {
  std::string longText;
  // Gives 200 characters, enough to pass the wrap width.
  for (int i = 0; i < 40; ++i) longText += "word ";
  toast->show(longText, 1, engine::Color3::white());
  EXPECT_EQ(toast->getLabel()->getDimensions().width, entry::scalef(600));
  EXPECT_GT(toast->getLabel()->getLineCount(), 1u);
  EXPECT_LE(toast->getBackground()->getPreferredSize().width,
            entry::scalef(600) + entry::scalef(40));

  // The same toast is used again: the wrap width must go back to 0, or the short text would keep
  // the wide box.
  toast->show("ok", 1, engine::Color3::white());
  EXPECT_EQ(toast->getLabel()->getDimensions().width, 0);
  EXPECT_EQ(toast->getLabel()->getLineCount(), 1u);
}

TEST_F(ToastTest, SecondShowRestartsTheTime) {
  toast->show("first", 2.0f, engine::Color3::white());
  frames.runFor(1.5f);
  toast->show("second", 2.0f, engine::Color3::white());
  // Now 3.0 seconds after the first show but 1.5 after the second. A first timer left running
  // would have hidden the toast 0.5 seconds into the second show.
  frames.runFor(1.5f);
  EXPECT_TRUE(toast->isVisible());
  EXPECT_EQ(toast->getLabel()->getString(), "second");
  // Brings the second show to 2.1 seconds, just past its time.
  frames.runFor(0.6f);
  EXPECT_FALSE(toast->isVisible());
}

TEST_F(ToastTest, WorksWithoutItsPicture) {
  engine::ImageRegistry::getInstance().clear();
  // The texture cache is emptied as well, since a picture loaded earlier could still be served
  // from it. The new toast is created after both are cleared.
  engine::TextureCache::getInstance().removeAllTextures();
  Toast* bare = Toast::create();
  bare->show("still shown", 1, engine::Color3::white());
  EXPECT_TRUE(bare->isVisible());
  EXPECT_TRUE(bare->getBackground()->isEmpty());
}

}  // namespace
