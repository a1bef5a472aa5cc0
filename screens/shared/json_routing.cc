/*
 * Turns one JSON reply into effects on the current screen. route() checks the packet and its body,
 * gives the screen first refusal through prepareJson, posts the message text, settles phone and
 * purchase replies itself and offers the remaining successful ones to onJson. What onJson leaves
 * goes to runSwitch, whose branches open a screen through ScreenFactory or a page through
 * openWebPage. The order matters: a stage that takes the reply ends the handling, so the later
 * stages never see it.
 */
#include "screens/shared/json_routing.h"

#include "core/app/screen_registry.h"
#include "core/config/language.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/native/native_util.h"
#include "core/trace/trace.h"
#include "engine/base/object.h"
#include "screens/game/game_screen.h"
#include "screens/registry/screen_args.h"
#include "screens/registry/screen_factory.h"

namespace json_routing {
namespace {

constexpr int kTextGeneric = 129;
constexpr float kToastSeconds = 3;
constexpr int kPageContentType = 2;
constexpr int kLinkContentType = 1;
constexpr int kGridContentType = 4;

// False for null as well as for another kind, so a value that passes can be dereferenced.
bool isMap(const Obj* value) {
  return value && value->getType() == Obj::ObjType::Map;
}

std::string appTitle(const Obj& from) {
  GameManager* manager = GameManager::getInstance();
  // A title missing from the reply becomes the application's name, or stays empty while there is
  // no manager.
  return entry::convertToUpper(from.getString("title", manager ? manager->getAppName() : ""));
}

void openScreen(const char* name, const engine::Ref<Packet>& args, GameScreen::TransType trans,
                bool setBack) {
  ScreenFactory::getInstance().open(name, trans, args.get(), nullptr, setBack);
}

void openTopUp(GameScreen& screen, Obj& json, Obj* data) {
  if (!isMap(data) || data->size() == 0) {
    screen.popToast(entry::getString(kTextGeneric), kToastSeconds);
    return;
  }
  engine::Ref<Packet> args = screen_args::grid(kTopUp, data);
  if (screen.getName() != screen_name::kBoard) {
    openScreen(screen::kGrid, args, GameScreen::TransType::Slide, true);
    return;
  }
  // Over the table, so the player keeps the seat.
  engine::Ref<GameScreen> grid(ScreenFactory::getInstance().create(screen::kGrid, args.get()));
  if (!grid || !grid->init()) return;
  // Type 1 is the number runSwitch matched for this reply. The grid is initialised before it gets
  // the reply and shown only afterwards, so it has its content when it appears.
  grid->onJson(1, &json);
  grid->show();
}

void openFreeChips(int type, Obj& json, Obj* data) {
  const int contentType = json.getInt("contentType", kPageContentType);
  // The grid's title is read from the reply itself, not from its data, and without one it stays
  // empty instead of falling back to the application's name.
  if (contentType == kGridContentType) {
    openScreen(
        screen::kGrid,
        screen_args::grid(kFreeChips, data, entry::convertToUpper(json.getString("title", ""))),
        GameScreen::TransType::Fade, false);
    return;
  }
  if (!isMap(data)) return;
  const std::string content = data->getString("content", "");
  if (content.empty()) return;
  // Only content type 1 is opened as a link; any other value that gets here, the default 2
  // included, is treated as page text.
  if (contentType == kLinkContentType) {
    openWebPage(appTitle(*data), content, "");
  } else {
    openWebPage(appTitle(*data), "", content);
  }
}

void runSwitch(GameScreen& screen, int type, Obj& json, Obj* data) {
  switch (type) {
    case 1:
      openTopUp(screen, json, data);
      break;
    case 4:
    case 23:
    case 32:
    case 81: {
      // For these types "data" is the page text itself, so it is read as a string and the title
      // comes from the outer level of the reply.
      const std::string page = json.getString("data", "");
      if (!page.empty()) openWebPage(appTitle(json), "", page);
      break;
    }
    case 20:
    case 90:
    case 100:
    case 110: {
      if (!isMap(data)) break;
      const char* name = screen::kGrid;
      engine::Ref<Packet> args;
      if (type == 20) {
        args = screen_args::grid(kFootball, data);
      } else if (type == 90) {
        name = screen::kEvent;
        args = screen_args::event(data, json.getInt("eventType", 0) == 1, json.getString("id", ""));
      } else {
        name = type == 100 ? screen::kFortune : screen::kSpin;
        args = screen_args::fromData(data);
      }
      openScreen(name, args, GameScreen::TransType::Fade, false);
      break;
    }
    case 30:
      // The lottery grid reads the whole reply, not only its data.
      openScreen(screen::kGrid, screen_args::grid(kLottery, &json), GameScreen::TransType::Fade,
                 false);
      break;
    case 40:
    case 41: {
      // Narrower than openFreeChips: link and grid content are dropped here, and only page text
      // opens.
      if (json.getInt("contentType", kPageContentType) != kPageContentType || !isMap(data)) break;
      const std::string content = data->getString("content", "");
      if (!content.empty()) openWebPage(appTitle(*data), "", content);
      break;
    }
    case 140:
    case 141:
      openFreeChips(type, json, data);
      break;
    default:
      break;
  }
}

}  // namespace

// The server's own text wins. Without one, code 22 gives text 246 and an unlisted code such as 5
// gives text 129, while code 0 stays empty, so route() posts nothing.
std::string replyMessage(int errorCode, const std::string& message) {
  if (errorCode == 0 || !message.empty()) return message;
  switch (errorCode) {
    case 2:
      return entry::getString(94);
    case 22:
      return entry::getString(246);
    case 70:
      return entry::getString(96);
    default:
      return entry::getString(kTextGeneric);
  }
}

bool isWebAddress(const std::string& link) {
  auto startsWith = [&link](std::string_view scheme) {
    if (link.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
      char c = link[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != scheme[i]) return false;
    }
    return true;
  };
  return startsWith("https://") || startsWith("http://");
}

void openWebPage(const std::string& title, const std::string& link, const std::string& page) {
  const bool linkOk = isWebAddress(link);
  if (!link.empty() && !linkOk) trace::emit("web", "link refused");
  if (!linkOk && page.empty()) return;
  NativeUtil::openWebview(title, linkOk ? link : "", page);
}

bool route(GameScreen& screen, Packet* packet) {
  if (!packet || packet->getName() != kJsonCommand) return false;
  // Holds a reference until the function returns, so the later calls still have a live screen if a
  // handler lets go of it.
  engine::Ref<GameScreen> keep(&screen);
  engine::Ref<Obj> json(packet->getJson());
  if (!isMap(json.get())) {
    trace::emit("json", "reply without a body");
    screen.hideWaiting();
    return true;
  }
  const int type = json->getInt("type", -1);
  const int errorCode = json->getInt("ec", 0);
  const std::string message = replyMessage(errorCode, json->getString("msg", ""));
  Obj* data = json->at("data");

  // A screen that returns true here takes over completely: the waiting layer is not hidden and the
  // message is not posted for it.
  if (screen.prepareJson(type, errorCode, message, data, json.get())) return true;
  screen.hideWaiting();
  if (!message.empty()) {
    if (GameManager* manager = GameManager::getInstance()) {
      manager->pushEvent(errorCode != 0 ? kEventToast : kEventMessage, message);
    }
  }

  if (type == 60 || type == 61) {
    if (errorCode != 0 || !isMap(data)) return true;
    // Only type 60 with a non-zero "confirm" asks for the confirmation step; type 61, or 60
    // without it, passes the phone number on at once.
    if (type == 60 && data->getInt("confirm", 0) != 0) {
      screen.showPhoneUpdate(1);
    } else {
      screen.onUpdatePhone(data->getString("phone", ""));
    }
    return true;
  }
  if (type == 3 && data && data->getType() != Obj::ObjType::None) {
    // Consumed only once credited: a failed one stays with the shell for the retry at login.
    if (errorCode == 0 && isMap(data)) {
      const std::string order = data->getString("orderId", "");
      if (!order.empty()) NativeUtil::consumeIab(order);
    }
    return true;
  }
  // The message of a failed reply is already posted, so onJson and runSwitch only see replies with
  // code 0.
  if (errorCode != 0) return true;
  if (screen.onJson(type, json.get())) return true;
  // A reply without "type" reads as -1: the screen may still take it in onJson, but it has no
  // shared meaning.
  if (type < 0) return true;
  runSwitch(screen, type, *json, data);
  return true;
}

}  // namespace json_routing
