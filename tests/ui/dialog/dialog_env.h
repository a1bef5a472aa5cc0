/*
 * Builds the surroundings that dialog tests share, so a test can open a dialog without real
 * pictures or language files. Picture sizes and texts are put in place before the screen starts,
 * and the language travels as a JSON string that is parsed and handed to the game manager.
 * Tear-down goes the other way, leaving the screen before the language is withdrawn.
 */
#pragma once

#include <string>

#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/resources/sprite_frame_cache.h"
#include "tests/ui/ui_env.h"
#include "ui/dialog/dialog_images.h"
#include "ui/popup/popup_images.h"

namespace dialogtest {

// Language texts the dialogs read: the shared button and title texts and two menu items.
inline constexpr int kKickText = 20;
// Both ids are positions in the text array that SetUp() builds. They must stay below 300 and
// differ from 255, 257, 275 and 279, or one text would overwrite the other.
inline constexpr int kInfoText = 21;

// A started screen that writes down the clicks reaching it ("click <code>"), the dialogs'
// pictures known by size, and a language of 300 texts ("text <id>", with the shared ones named).
class DialogTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    namespace img = entry::ImageName;
    auto& images = engine::ImageRegistry::getInstance();
    for (const char* name :
         {img::IMG_GLOBALBG, img::IMG_THONGBAO_BG_POPUP, img::IMG_THONGBAO_BG_LIGHT,
          img::IMG_THONGBAO_LIGHT, img::IMG_BT1, img::IMG_BT3, img::IMG_THONGBAO_BG_CONTENT,
          img::IMG_MENU_BG_2, img::IMG_LINE}) {
      images.add(name, engine::Size(60, 60));
    }
    images.add(img::IMG_TICK, engine::Size(40, 40));
    images.add(img::IMG_TICK_OK, engine::Size(40, 40));
    images.add(img::IMG_QUICK_ACTION_ARROW_DOWN, engine::Size(30, 16));
    images.add(img::IMG_SPLASH_LOADDING_SMALL, engine::Size(50, 50));
    images.add(img::IMG_SPLASH_LOADDING, engine::Size(120, 120));
    // Makes a frame without a texture. Layout needs only its size, so nothing has to be loaded.
    auto addFrame = [](const char* name, engine::Size size) {
      engine::SpriteFrameCache::getInstance().addSpriteFrame(
          engine::SpriteFrame::create(nullptr, engine::Rect(engine::Vec2(), size), false, {}, size),
          name);
    };
    addFrame(img::IMG_THONG_BAO_DONG, engine::Size(40, 40));
    addFrame(img::IMG_DROPDOWN, engine::Size(80, 80));

    std::string texts;
    // The id is the index in the array, so no entry may be skipped: leaving one out would shift
    // the texts after it.
    for (int id = 0; id < 300; ++id) {
      std::string text = "text " + std::to_string(id);
      if (id == 255) text = "Cancel";
      if (id == 257) text = "OK";
      if (id == 275) text = "Confirm";
      if (id == 279) text = "Notice";
      if (id == kKickText) text = "Kick";
      if (id == kInfoText) text = "Info";
      // The comma stands before every entry but the first, which avoids a trailing one. Texts are
      // inserted unescaped, so they must not contain quotes or backslashes.
      texts += (id ? ",\"" : "\"") + text + "\"";
    }
    // The "order" list names the key under which the array of texts stands, so the two have to
    // match.
    engine::Ref<Obj> language = engine::Ref<Obj>::adopt(
        Obj::parse("{\"order\":[\"en\"],\"version\":0,\"en\":[" + texts + "]}"));
    env_.manager().applyLanguageFile(language.get());

    screen_ = startScreen();
    // Drops what the start of the screen recorded.
    screen_->take();
  }
  void TearDown() override {
    leaveScreen(screen_);
    env_.manager().applyLanguageFile(nullptr);
    UiTest::TearDown();
  }
  // Halves the visible size, taking the lower left corner as (0, 0).
  engine::Vec2 visibleCentre() const {
    engine::Size visible = engine::Director::getInstance().getVisibleSize();
    return engine::Vec2(visible.width / 2, visible.height / 2);
  }

  uitest::TestScreen* screen_ = nullptr;
};

}  // namespace dialogtest
