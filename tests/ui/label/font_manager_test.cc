/*
 * Checks how money amounts and free text become rows of digit pictures, and how the textures
 * behind them are dropped again. createMoney turns a number into sign, digits and suffix and looks
 * up frames by style and character code. modifyFont does this for a given text and can also load
 * single picture files, whose last use FontManager records. A sweep drops recorded textures that
 * have been idle for over a minute and that no label holds. The engine's caches are shared, so the
 * fixture resets them around each test.
 */
#include "ui/label/font_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/entry/scale.h"
#include "core/text/money_format.h"
#include "engine/resources/image_info.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_reset.h"
#include "tests/support/test_manager.h"
#include "tests/support/ui_registry.h"
#include "ui/label/money_font.h"

VEXMORA_REGISTER_UI(kWidget, MoneyFont,
                    [] { return FontManager::getInstance().createMoney(-1500, 1, "K"); });

namespace {

using engine::Size;

// Frames of style 2 for every character a money text can hold.
void addDigitFrames(int style, const std::string& characters) {
  engine::ImageRegistry::getInstance().add("digits.png", Size(512, 64));
  engine::Texture* sheet = engine::TextureCache::getInstance().addImage("digits.png");
  // The frames share one area of the sheet, as the tests tell them apart by name only; their size
  // of 16 x 24 enters the width and height sums below.
  for (char c : characters) {
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 16, 24)),
        FontManager::imageName(style, static_cast<unsigned char>(c)));
  }
}

// The frame name of each part, "" for a gap.
std::vector<std::string> partNames(const MoneyFont* font) {
  std::vector<std::string> names;
  for (engine::Node* part : font->getParts()) {
    // A gap is a part too but not a Sprite, so the cast yields null and the gap keeps its place in
    // the list as "".
    auto* sprite = dynamic_cast<engine::Sprite*>(part);
    names.push_back(sprite ? sprite->getImageName() : "");
  }
  return names;
}

std::vector<std::string> namesOf(int style, const std::string& text) {
  std::vector<std::string> names;
  for (char c : text) {
    // A dot adds no entry at all, unlike a character with a missing frame, which would leave a
    // gap. The cast keeps character codes from turning negative.
    if (c != '.') names.push_back(FontManager::imageName(style, static_cast<unsigned char>(c)));
  }
  return names;
}

class FontManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { test::resetEngine(); }
  void TearDown() override { test::resetEngine(); }
};

TEST_F(FontManagerTest, DigitNamesFollowStyleAndCharacterCode) {
  // The name holds the decimal character code: '-' is 45.
  EXPECT_EQ(FontManager::imageName(2, '-'), "2_45.png");
  EXPECT_EQ(FontManager::imageName(2, '1'), "2_49.png");
  EXPECT_EQ(FontManager::imageName(0, 'K'), "0_75.png");
}

TEST_F(FontManagerTest, CreateMoneyBuildsSignDigitsAndSuffixSkippingDots) {
  addDigitFrames(2, "+-0123456789KMB");
  struct Case {
    long long amount;
    std::string text;  // before the dots are skipped
  };
  // Amounts of more than ten digits lose groups of three until ten or fewer remain, and the suffix
  // tells how many groups went. 12345678901 has eleven digits and becomes 12.345.678 with K; 2^53
  // has sixteen and loses two groups for M. The rest is cut, not rounded: 678.901 stays 678.
  // LLONG_MIN has no positive counterpart in long long, so it covers the case where a plain
  // negation would overflow.
  const Case cases[] = {
      {0, "0"},
      {-1500, "-1.500"},
      {999, "+999"},
      {-999, "-999"},
      {1234567890, "+1.234.567.890"},  // ten digits: still below the limit
      {12345678901LL, "+12.345.678K"},
      {9007199254740992LL, "+9.007.199.254M"},  // 2^53
      {LLONG_MAX, "+9.223.372.036B"},
      {LLONG_MIN, "-9.223.372.036B"},
  };
  for (const Case& c : cases) {
    MoneyFont* font = FontManager::getInstance().createMoney(c.amount, 2, "");
    EXPECT_EQ(partNames(font), namesOf(2, c.text)) << c.amount;
  }
  // A caller's suffix follows the digits even when the amount is small: the parts are +, 5 and K.
  MoneyFont* withSuffix = FontManager::getInstance().createMoney(5, 2, "K");
  EXPECT_EQ(partNames(withSuffix), (std::vector<std::string>{"2_43.png", "2_53.png", "2_75.png"}));
}

TEST_F(FontManagerTest, MissingFrameLeavesAGapAndDigitsOverlap) {
  addDigitFrames(2, "-10");  // no "5"
  MoneyFont* font = FontManager::getInstance().createMoney(-1500, 2, "");
  EXPECT_EQ(partNames(font),
            (std::vector<std::string>{"2_45.png", "2_49.png", "", "2_48.png", "2_48.png"}));
  // Part 2 is the missing 5 of -1.500: the sign and the 1 come before it, and the dot took no
  // place.
  EXPECT_EQ(font->getPart(2)->getContentSize(), Size(entry::scalef(17), entry::scalef(10)));
  EXPECT_EQ(font->getPadding(), entry::scalef(-2));
  EXPECT_TRUE(font->isCascadeOpacityEnabled());
  EXPECT_EQ(font->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  // Four digits of 16 and a gap of 17, overlapping by 2 at each of the four joins.
  EXPECT_FLOAT_EQ(font->getContentSize().width, 4 * 16 + entry::scalef(17) - 4 * 2);
  EXPECT_FLOAT_EQ(font->getContentSize().height, 24);
  // Another style has no frames at all: gaps only.
  EXPECT_EQ(partNames(FontManager::getInstance().createMoney(7, 3, "")),
            (std::vector<std::string>{"", ""}));
}

TEST_F(FontManagerTest, ModifyFontLowerCasesAndTakesFramesThenFilesThenGaps) {
  test::ManagerEnv env;
  addDigitFrames(1, "a");
  // Only 'b' exists as a file and only 'a' as a frame, so each character of the text below takes a
  // different route.
  engine::ImageRegistry::getInstance().add(FontManager::imageName(1, 'b'), Size(10, 10));
  MoneyFont* font = MoneyFont::create();
  font->addSpace(99);                                            // replaced
  // The two bytes of the last character count as one, so it leaves one gap and not two.
  FontManager::getInstance().modifyFont(font, "AB\xC3\xA9", 1);  // "ABé"
  EXPECT_EQ(partNames(font), (std::vector<std::string>{"1_97.png", "1_98.png", ""}));
  // Only the file was recorded, at the current game time.
  EXPECT_EQ(FontManager::getInstance().lastUse("1_98.png"), 1000);
  // A negative last use means that the name is not tracked; pictures from the frame cache are not.
  EXPECT_LT(FontManager::getInstance().lastUse("1_97.png"), 0);

  // Text that is not UTF-8 leaves the font empty.
  FontManager::getInstance().modifyFont(font, "7\xFF", 1);
  EXPECT_TRUE(font->getParts().empty());
  FontManager::getInstance().modifyFont(nullptr, "1", 1);
}

TEST_F(FontManagerTest, IdleDigitTexturesNobodyHoldsAreDropped) {
  test::ManagerEnv env;
  const std::string shown = FontManager::imageName(4, '1');
  const std::string idle = FontManager::imageName(4, '2');
  engine::ImageRegistry::getInstance().add(shown, Size(10, 10));
  engine::ImageRegistry::getInstance().add(idle, Size(10, 10));
  engine::TextureCache& textures = engine::TextureCache::getInstance();

  // Held by a reference, so this font and its texture outlive the drain below, while the other
  // font is left to the pool.
  engine::Ref<MoneyFont> keeps = MoneyFont::create();
  FontManager::getInstance().modifyFont(keeps.get(), "1", 4);
  MoneyFont* dropped = MoneyFont::create();
  FontManager::getInstance().modifyFont(dropped, "2", 4);
  engine::AutoreleasePool::current().drain();  // only the cache holds the "2" texture now
  ASSERT_NE(textures.getTextureForKey(idle), nullptr);

  env.manager().update(60);  // exactly a minute: not yet idle
  FontManager::getInstance().refreshTextureMap();
  EXPECT_NE(textures.getTextureForKey(idle), nullptr);

  env.manager().update(1);  // 61 s: the next modifyFont sweeps
  engine::Ref<MoneyFont> other = MoneyFont::create();
  // The empty text loads nothing; the call is made for the sweep it starts.
  FontManager::getInstance().modifyFont(other.get(), "", 4);
  EXPECT_EQ(textures.getTextureForKey(idle), nullptr);
  EXPECT_LT(FontManager::getInstance().lastUse(idle), 0);
  EXPECT_NE(textures.getTextureForKey(shown), nullptr);  // still shown by a label
  EXPECT_GE(FontManager::getInstance().lastUse(shown), 0);

  keeps.reset();
  engine::AutoreleasePool::current().drain();
  // No further waiting is needed: being shown did not renew the recorded time, so the texture goes
  // as soon as its last holder does.
  FontManager::getInstance().refreshTextureMap();
  EXPECT_EQ(textures.getTextureForKey(shown), nullptr);
  EXPECT_EQ(FontManager::getInstance().trackedCount(), 0u);
}

}  // namespace
