// The screen's dialogs and kept popups: confirmations, the waiting layer, the popups built once
// through the popup registry, the phone number, notices and seat requests.
#include <algorithm>
#include <string>
#include <vector>

#include "core/config/language.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/trace/trace.h"
#include "screens/registry/popup_registry.h"
#include "tests/screens/game/screen_env.h"
#include "ui/buttons/text_button.h"
#include "ui/dialog/popup.h"
#include "ui/dialog/waiting_layer.h"
#include "ui/touch/touch_control.h"
#include "ui/widgets/toast.h"

namespace screentest {
namespace {

// Kept popups of the later folders, as far as the screen sees them.
class FakePhone : public BasePopup, public PhonePopupPort {
 public:
  // Modes are appended, not overwritten, so a test can check both how many requests reached the
  // popup and their order.
  void setMode(int mode) override { modes.push_back(mode); }
  std::vector<int> modes;
};

class FakeSettings : public BasePopup, public SettingsPopupPort {
 public:
  // The screen makes just this port call, so the popup opens itself here. The count separates
  // repeated requests from repeated builds.
  void showSetting() override {
    ++shown;
    show();
  }
  int shown = 0;
};

class FakePasswordBox : public BasePopup, public PasswordBoxPort {
 public:
  // The parameter hides the member of the same name, so this-> is needed to store it.
  void setCallback(Callback callback) override { this->callback = std::move(callback); }
  void setTitleText(const std::string& title) override { this->title = title; }
  void clearField() override { field.clear(); }
  Callback callback;
  std::string title;
  // Starts filled so that an empty field afterwards can only come from clearField().
  std::string field = "typed before";
};

// A touch control and not a BasePopup: the banner hangs on the screen as a plain child and is
// reached through its port.
class FakeDropDown : public TouchControl, public DropDownPort {
 public:
  // Type and text are joined so that one comparison covers both: type 4 with "first notice" is
  // recorded as "4 first notice".
  void showText(const std::string& text, int type) override {
    shown.push_back(std::to_string(type) + " " + text);
  }
  void runAgain() override { ++runs; }
  std::vector<std::string> shown;
  int runs = 0;
};

// A popup without the port its name asks for.
class PlainPopup : public BasePopup {};

// Adds three pieces of shared state to the screen fixture: a language, a trace sink and the popup
// registry. They outlive a single test, so whatever SetUp or a test puts there has to be taken out
// in TearDown.
class PopupsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // A language of 300 texts, "text <id>".
    std::string texts;
    // Only the first entry goes without a leading comma, which gives "text 0","text 1" and so on
    // up to "text 299". A text's position is its id, so a label reading "text 275" proves that id
    // 275 was looked up.
    for (int id = 0; id < 300; ++id) {
      texts += (id ? ",\"text " : "\"text ") + std::to_string(id) + "\"";
    }
    engine::Ref<Obj> language = engine::Ref<Obj>::adopt(
        Obj::parse("{\"order\":[\"en\"],\"version\":0,\"en\":[" + texts + "]}"));
    env_.manager().applyLanguageFile(language.get());
    // The sink captures this fixture, so it must be removed before the fixture is destroyed;
    // TearDown does that first.
    trace::setSink([this](const std::string& line) { traces_.push_back(line); });
  }
  // Undoes SetUp in front of the base tear-down. The registry is a singleton whose builders may
  // hold pointers to a finished test's counters, so they must not survive into the next test.
  void TearDown() override {
    trace::setSink(nullptr);
    PopupRegistry::getInstance().clear();
    env_.manager().applyLanguageFile(nullptr);
    ScreenTest::TearDown();
  }
  // Registers a builder that makes a T on request. The counter is captured by pointer and must
  // live as long as the builder can be called; with nullptr the builds go uncounted.
  template <typename T>
  void registerPopup(const char* name, int* builds = nullptr) {
    PopupRegistry::getInstance().addBuilder(name, [builds](GameScreen&) -> engine::Node* {
      if (builds) ++*builds;
      // The node is returned autoreleased, so the screen has to take its own reference to keep it
      // beyond the current pool.
      return engine::createAutoreleased<T>();
    });
  }
  // Compares whole lines, so a part of a line does not match. Lines pile up during a test unless
  // traces_ is cleared.
  bool traced(const std::string& line) const {
    return std::find(traces_.begin(), traces_.end(), line) != traces_.end();
  }
  // Turns each button into "<label> <code>" in button order, so one comparison checks captions,
  // codes and left-to-right order together.
  static std::vector<std::string> buttonTexts(Popup* popup) {
    std::vector<std::string> texts;
    for (TextButton* button : popup->getButtons()) {
      texts.push_back(button->getLabel()->getString() + " " + std::to_string(button->getCode()));
    }
    return texts;
  }

  std::vector<std::string> traces_;
};

// Covers the short form, whose handler gets just the code, and the full form, whose handler also
// gets the button and the popup. What the handler's true means differs between the two.
TEST_F(PopupsTest, ConfirmationsAreDialogsOfTheStack) {
  ProbeScreen* screen = presentScreen("S");
  std::vector<int> answers;
  Popup* usual = screen->showConfirm("leave?", [&answers](int code) {
    answers.push_back(code);
    return true;
  });
  ASSERT_NE(usual, nullptr);
  EXPECT_EQ(screen->topPopup(), usual);
  // The short form is given no title, so the title comes from the language, text 275.
  EXPECT_EQ(usual->getTitle()->getString(), "text 275");
  EXPECT_EQ(usual->getMessageLabel()->getString(), "leave?");
  // Cancel on the left, OK on the right.
  EXPECT_EQ(buttonTexts(usual), (std::vector<std::string>{"text 255 -802", "text 257 -803"}));
  // Index 1 is the right-hand button with code -803. The handler returns true, which in the short
  // form lets the dialog close.
  usual->globalClick(usual->getButtons()[1]);
  EXPECT_EQ(answers, std::vector<int>{-803});
  EXPECT_FALSE(usual->isShowing()) << "an answer closes the usual confirmation";

  // The full form: an empty cancel text reads 255; the handler sees every click first.
  std::vector<int> seen;
  // Here true from the handler means the click has been dealt with and the dialog stays open, the
  // reverse of the short form. Code 7 returns true and leaves it open; -802 returns false and it
  // closes. The caption "now" and code 7 go to the right-hand button.
  Popup* full = screen->showConfirm(
      "update?",
      [&seen](int code, ITouchable*, BasePopup*) {
        seen.push_back(code);
        return code == 7;
      },
      "now", "", "", 7, -802, false, false, "ok.png", "no.png");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(buttonTexts(full), (std::vector<std::string>{"text 255 -802", "now 7"}));
  EXPECT_FALSE(full->getCanBack());
  EXPECT_FALSE(full->getCanDismiss());
  full->globalClick(full->getButtons()[1]);
  EXPECT_TRUE(full->isShowing()) << "the handler took it and left the dialog open";
  full->globalClick(full->getButtons()[0]);
  EXPECT_FALSE(full->isShowing()) << "cancel closes even when the handler says no";
  EXPECT_EQ(seen, (std::vector<int>{7, -802}));
  EXPECT_TRUE(traced("confirm update?"));
}

TEST_F(PopupsTest, WaitingLayerIsTheCentredSpinnerThatBlocksTheBackKey) {
  ProbeScreen* screen = presentScreen("S");
  screen->showWaiting(4);
  WaitingLayer* layer = screen->getWaitingLayer();
  EXPECT_TRUE(layer->isShowing());
  // The layer sits on the same stack as the popups, so while it shows it is the one the back key
  // reaches.
  EXPECT_EQ(screen->topPopup(), layer);
  EXPECT_EQ(layer->getPlacement(), WaitingLayer::kCentred);
  EXPECT_TRUE(layer->getClearQueueOnTimeout());
  EXPECT_FLOAT_EQ(layer->getTimeout(), 4);
  screen->backPressed(false);
  EXPECT_TRUE(screen->isWaiting()) << "the back key does not close it";
  screen->hideWaiting();
  EXPECT_FALSE(screen->isWaiting());

  // Only the current screen shows one.
  ProbeScreen* other = ProbeScreen::create("O", &log_);
  // This screen was created but not presented, so "S" is still the current one and the request has
  // no effect.
  other->showWaiting(4);
  EXPECT_FALSE(other->isWaiting());
}

// Follows a kept popup from its name to the registry's builder, into the screen's cache and on to
// its port. The first request builds, later ones reuse the cached popup.
TEST_F(PopupsTest, KeptPopupsAreBuiltOnceAndGoWithTheScreen) {
  int phoneBuilds = 0;
  int settingsBuilds = 0;
  registerPopup<FakePhone>(popup_name::kPhoneUpdate, &phoneBuilds);
  registerPopup<FakeSettings>(popup_name::kSettingsPopup, &settingsBuilds);
  registerPopup<FakePasswordBox>(popup_name::kPasswordBox);
  registerPopup<PlainPopup>(popup_name::kSendChipPopup);
  ProbeScreen* screen = presentScreen("S");

  screen->showPhoneUpdate(0);
  // The second request finds the cached popup: one build, but both modes arrive, giving {0, 1}.
  screen->showPhoneUpdate(1);
  // The cast gives null when nothing is cached or the popup is of another type, so the assertion
  // has to come before the pointer is used.
  auto* phone = dynamic_cast<FakePhone*>(screen->findCachedPopup(popup_name::kPhoneUpdate));
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phoneBuilds, 1);
  EXPECT_EQ(phone->modes, (std::vector<int>{0, 1}));
  EXPECT_TRUE(phone->isShowing());

  screen->showSetting();
  screen->showSetting();
  auto* settings = dynamic_cast<FakeSettings*>(screen->findCachedPopup(popup_name::kSettingsPopup));
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settingsBuilds, 1);
  EXPECT_EQ(settings->shown, 2);

  std::string typed;
  // The flag chooses the title: true gives text 47, false text 48. The field is cleared on
  // opening, so "typed before" must be gone.
  screen->showPasswordBox([&typed](const std::string& text, Popup*) { typed = text; }, true);
  auto* box = dynamic_cast<FakePasswordBox*>(screen->findCachedPopup(popup_name::kPasswordBox));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->title, "text 47");
  EXPECT_EQ(box->field, "");
  // Calls the stored callback directly, as the box would on confirming, to show that it leads to
  // the caller's own function.
  box->callback("secret", nullptr);
  EXPECT_EQ(typed, "secret");
  // box still points to the cached popup, so the new title can be read from it without another
  // lookup. A null callback is accepted here.
  screen->showPasswordBox(nullptr, false);
  EXPECT_EQ(box->title, "text 48");

  // This popup needs no port: being a BasePopup is enough for it to be shown, unlike the drop-down
  // below.
  screen->showSendChip();
  EXPECT_TRUE(
      dynamic_cast<BasePopup*>(screen->findCachedPopup(popup_name::kSendChipPopup))->isShowing());

  // Not registered: traced, nothing kept; built without its port: traced, nothing done.
  screen->showDropDown("hello", 2);
  EXPECT_TRUE(traced("popup DropDown not built yet"));
  EXPECT_EQ(screen->findCachedPopup(popup_name::kDropDown), nullptr);
  // The failed request left nothing in the cache, so a builder registered later is picked up by
  // the next request.
  registerPopup<PlainPopup>(popup_name::kDropDown);
  screen->showDropDown("hello", 2);
  EXPECT_TRUE(traced("popup DropDown has no screen port"));
  // The fixture's tear-down finds every kept popup given back with the screen.
}

// An empty argument falls back on the number in the request state; a number passed in is used as
// it is.
TEST_F(PopupsTest, PhoneNumberGoesIntoTheAccountAndThePopupHides) {
  registerPopup<FakePhone>(popup_name::kPhoneUpdate);
  ProbeScreen* screen = presentScreen("S");
  Packet& account = env_.manager().getUserData();
  // Neither an argument nor the request state has a number, and no popup has been built yet; the
  // call must cope with both.
  screen->onUpdatePhone("");
  EXPECT_FALSE(account.contain("phone")) << "nothing typed, nothing kept";
  screen->showPhoneUpdate(0);
  // The number now waits in the request state, so the empty argument below stores "0909" in the
  // account.
  screen->requestState().add("phone", "0909");
  screen->onUpdatePhone("");
  EXPECT_EQ(account.getString("phone"), "0909");
  EXPECT_FALSE(
      dynamic_cast<BasePopup*>(screen->findCachedPopup(popup_name::kPhoneUpdate))->isShowing());
  // A number passed in replaces the "0909" stored before.
  screen->onUpdatePhone("0123");
  EXPECT_EQ(account.getString("phone"), "0123");
}

// Kinds 0 and 2 go to the banner, kind 1 to a toast, and the other values tried, 3 and 9, show no
// toast.
TEST_F(PopupsTest, NoticesShowByTheirDisplayKind) {
  registerPopup<FakeDropDown>(popup_name::kDropDown);
  ProbeScreen* screen = presentScreen("S");
  const struct {
    int display;
    const char* banner;  // what the banner shows, "" none
    bool toast;
  } cases[] = {{0, "4 first notice", false},
               {1, "", true},
               {2, "4 third notice", false},
               {3, "", false},
               {9, "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    engine::Ref<NotifyItem> item(NotifyItem::create());
    item->display = c.display;
    item->type = 4;
    item->text = c.display == 0 ? "first notice" : c.display == 2 ? "third notice" : "a notice";
    // Without this, the toast line traced for kind 1 would still be found when kinds 3 and 9 are
    // checked.
    traces_.clear();
    screen->showNotice(item.get());
    auto* banner = dynamic_cast<FakeDropDown*>(screen->findCachedPopup(popup_name::kDropDown));
    // The banner may not be built yet and its record may be empty, so both are tested before
    // back() is called.
    const std::string shown = banner && !banner->shown.empty() ? banner->shown.back() : "";
    if (*c.banner) {
      EXPECT_EQ(shown, c.banner);
    }
    EXPECT_EQ(traced("toast a notice"), c.toast);
    // The banner is kept from case to case; only its record is emptied, so the next case does not
    // read an old text.
    if (banner) banner->shown.clear();
  }
  auto* banner = dynamic_cast<FakeDropDown*>(screen->findCachedPopup(popup_name::kDropDown));
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->getParent(), screen);
  EXPECT_EQ(banner->getLocalZOrder(), GameScreen::kDropDownZ);

  // A resumed screen runs a visible banner again.
  screen->onResume();
  // The resume reaches runAgain() while the banner is visible. Once it is hidden, the second
  // resume leaves the count at 1.
  EXPECT_EQ(banner->runs, 1);
  banner->setVisible(false);
  screen->onResume();
  EXPECT_EQ(banner->runs, 1);

  // An opened notice leaves the centre.
  std::string removed;
  // Besides builders the registry holds handlers by name. This one receives the notice's id in a
  // packet under "id"; it captures a local, so it must not be called once the test has ended.
  PopupRegistry::getInstance().add(popup_name::kNotifyRemove, [&removed](GameScreen&, Packet* p) {
    removed = p->getString("id");
    return true;
  });
  engine::Ref<NotifyItem> item(NotifyItem::create());
  item->id = "n7";
  screen->onScreenNotifyClicked(item.get());
  EXPECT_EQ(removed, "n7");
}

// '$' and 'Q' go out only from the table and with the other user seated there, while 'K' goes out
// from either screen and for users without a seat.
TEST_F(PopupsTest, SeatRequestsNeedTheTableAndBothSeats) {
  // Stands for the table, with seats for "me" and "seated". The username set below makes the
  // player one of the two, so a refused case comes down to the other user.
  struct Table : ProbeScreen {
    std::string getName() const override { return "BoardScreen"; }
    bool hasSeat(const std::string& user) const override {
      return user == "me" || user == "seated";
    }
  };
  env_.manager().setUsername("me");
  ProbeScreen* home = presentScreen("HomeScreen");
  const struct {
    int action;
    const char* user;
    bool sent;
  } offTable[] = {{'$', "seated", false}, {'Q', "seated", false}, {'K', "anyone", true}};
  for (const auto& c : offTable) {
    home->sent.clear();
    home->onBossAction(c.action, c.user);
    EXPECT_EQ(home->sent.size(), c.sent ? 1u : 0u) << static_cast<char>(c.action);
  }

  auto* board = GameScreen::make<Table>();
  // The table is not presented, so no scene holds it; this reference keeps it alive through the
  // loop.
  engine::Ref<GameScreen> hold(board);
  const struct {
    int action;
    const char* user;
    bool sent;
  } onTable[] = {{'$', "seated", true}, {'Q', "stranger", false}, {'K', "stranger", true}};
  for (const auto& c : onTable) {
    board->sent.clear();
    board->onBossAction(c.action, c.user);
    // Compares the content and not just the size: what is sent is the action code itself, for
    // example {'$'}.
    EXPECT_EQ(board->sent, c.sent ? std::vector<int>{c.action} : std::vector<int>{})
        << static_cast<char>(c.action);
  }
}

}  // namespace
}  // namespace screentest
