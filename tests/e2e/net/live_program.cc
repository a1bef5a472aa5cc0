/*
 * Sets up a manager, login session and screens for a test and takes them apart afterwards. The
 * constructor lends the secret store to the manager and the session to GameScreen as plain
 * pointers, which the destructor withdraws before the members die. In between, a test names the
 * server, starts the login itself and steps frames.
 */
#include "tests/e2e/net/live_program.h"

#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "engine/base/director.h"
#include "engine/base/object.h"
#include "engine/platform/file_utils.h"
#include "screens/game/game_screen.h"
#include "screens/registry/screen_factory.h"
#include "tests/support/dev_server.h"
#include "tests/support/live_manager_env.h"
#include "tests/support/step_until.h"

namespace test {

// ownView_ and ownScreens_ are declared before session_, so they already exist when a null
// argument selects them.
LiveProgram::LiveProgram(LiveManagerEnv& env, SessionView* view, ScreenRegistry* screens)
    : manager_(env.manager()),
      secrets_(engine::FileUtils::getInstance().writablePath()),
      sender_(manager_),
      network_(manager_),
      credentials_(manager_.settings()),
      session_(manager_, {sender_, view ? *view : ownView_, credentials_, network_,
                          screens ? *screens : ownScreens_}) {
  engine::FileUtils::getInstance().setResourceRoot(VEXMORA_BUNDLE_DIR);
  manager_.setSecretStore(&secrets_);
  GameScreen::setSession(&session_);
}

LiveProgram::~LiveProgram() {
  manager_.stopNetwork();
  manager_.setScreen(nullptr);
  GameScreen::setSession(nullptr);
  ScreenFactory::getInstance().clear();
  manager_.setSecretStore(nullptr);
  // This last frame runs while the members still exist.
  engine::Director::getInstance().step(0);
}

void LiveProgram::applyNumberedTexts() {
  std::string texts;
  // Only id 0 goes without a leading comma, giving "text 0","text 1" and so on to "text 319".
  for (int id = 0; id < 320; ++id)
    texts += (id ? ",\"text " : "\"text ") + std::to_string(id) + "\"";
  engine::Ref<Obj> language = engine::Ref<Obj>::adopt(
      Obj::parse("{\"order\":[\"en\"],\"version\":0,\"en\":[" + texts + "]}"));
  manager().applyLanguageFile(language.get());
}

void LiveProgram::connectTo(const DevServer& server) {
  manager_.setServer("127.0.0.1", server.portText());
}

// The limit of 1500 frames at 10 ms each is about 15 s.
bool LiveProgram::stepUntil(const std::function<bool()>& done) {
  return test::stepUntil(frames, done, kFrames);
}

}  // namespace test
