/*
 * Drives a LoginSession through events and packets and compares the lines written down by a
 * recorder that plays the network, the screens, the waiting layer and the stored login. A login
 * asked for before the connection is parked; the connected event brings a key request, the key
 * frame lets the login out, and the login reply fills the manager and chooses the next screen.
 * After that a drop may reconnect with the session's own login. The recorder's take empties it, so
 * a comparison covers what happened since the last take.
 */
#include "screens/session/login_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/config/settings_keys.h"
#include "core/data/base64.h"
#include "core/data/md5.h"
#include "core/json/obj.h"
#include "core/message/packet.h"
#include "core/native/native_util.h"
#include "core/protocol/frame.h"
#include "core/trace/trace.h"
#include "engine/base/director.h"
#include "tests/screens/session/session_recorder.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"

namespace {

using Lines = std::vector<std::string>;
using Attrs = std::map<std::string, std::string>;

constexpr const char* kUser = "Player1";
constexpr const char* kAccount = "player1";  // the server answers with the name in lower case
constexpr const char* kGood = "good-password";

Packet* makePacket(int id, const Attrs& attrs, signed char type = protocol::kFrameXml) {
  Packet* packet = createPacket(id, type);
  for (const auto& [key, value] : attrs) packet->add(key, value);
  return packet;
}

// A login reply as the server sends it; `changes` overrides or adds attributes ("" removes).
Packet* loginReply(const Attrs& changes = {}) {
  // The reply of a plain account, whose values are read back from the manager after a login.
  // config is Base64 around JSON, in which key 5 has the value 3.
  Attrs attrs = {{"code", "0"},
                 {"message", ""},
                 {"username", kAccount},
                 {"logintype", "0"},
                 {"next", "0"},
                 {"sid", "s-1"},
                 {"location", "VN"},
                 {"special", "0"},
                 {"reggift", "0"},
                 {"requirephone", "0"},
                 {"dtid", "1"},
                 {"money", "1500000"},
                 {"level", "5"},
                 {"viptype", "1"},
                 {"percent", "40"},
                 {"hotline", "0123456789"},
                 {"config", entry::encodeBase64(R"({"5":3,"forum":"f"})")}};
  for (const auto& [key, value] : changes) {
    // An empty value erases, so a change cannot set an attribute to the empty string; the empty
    // message above comes from the defaults.
    if (value.empty()) {
      attrs.erase(key);
    } else {
      attrs[key] = value;
    }
  }
  return makePacket(34, attrs);
}

// Builds the line the recorder writes for a login packet. Type 1 carries a token as Base64 data
// and no name, type 0 a name with the MD5 of the password, other types a name with the secret as
// it is. The suffix " [opens]" is seen on logins sent while there is no connection.
std::string loginLine(int type, const std::string& user, const std::string& secret,
                      const std::string& suffix = "") {
  std::string line = "send 34 type=0 logintype=" + std::to_string(type);
  if (type == 1) {
    line += " data=" + entry::encodeBase64(secret);
  } else {
    line += " username=" + user + " password=" + (type == 0 ? md5(secret) : secret);
  }
  return line + suffix;
}

// A manager, the shell, the ports and one session.
struct World {
  // The body of a destructor runs before the members go, so this last step of the engine still
  // finds the session, the recorder and the manager alive.
  ~World() { engine::Director::getInstance().step(0); }

  GameManager& manager() { return env.manager(); }
  void event(int code, const std::string& text = "") { EXPECT_TRUE(session.onEvent(code, text)); }
  void keyFrame() { EXPECT_TRUE(session.onPacket(createPacket(-1, protocol::kFrameKey))); }
  void packet(Packet* packet) { EXPECT_TRUE(session.onPacket(packet)); }
  // The connection comes up and its key arrives.
  void connectAndKey() {
    rec.idle = false;
    rec.connected = true;
    event(100000);
    keyFrame();
  }
  // A login from the form that the server takes; the recorder is emptied after it.
  void logInWithForm(const std::string& password = kGood, const Attrs& reply = {}) {
    // The whole path of a login: parked by the form, let out by the key frame, answered by the
    // server. The flags and the screen stay as they are afterwards, so a test sets the screen it
    // needs next.
    session.loginWithPassword(kUser, password);
    connectAndKey();
    packet(loginReply(reply));
    rec.take();
  }
  // Empties the shell's record and keeps the first number of each onAction call, which is the
  // action's code; other calls are dropped.
  std::vector<int> shellActions() {
    std::vector<int> codes;
    for (const test::ShellCall& call : shell.take()) {
      if (call.method == "onAction" && !call.ints.empty()) codes.push_back(call.ints.front());
    }
    return codes;
  }

  // Members are built in this order and destroyed in reverse. The session refers to the manager
  // and the recorder, so it has to come last.
  test::ManagerEnv env;
  test::RecordingShell shell;
  test::SessionRecorder rec;
  // The middle of the spread: the reconnection's waits are the plain schedule.
  LoginSession session{env.manager(), {rec, rec, rec, rec, rec.registry, &rec, [] { return 0.5; }}};
};

class Session : public ::testing::Test, protected World {};

TEST_F(Session, TheFirstLoginWaitsForTheKeyAndGoesOutOnceAfterIt) {
  session.loginWithPassword(kUser, kGood);
  // There is no connection yet, so any old one is stopped, the login is handed over with the
  // opening mark, and the packet stays parked.
  EXPECT_EQ(rec.take(),
            (Lines{"network stop", loginLine(0, kUser, kGood, " [opens]"), "waiting 15"}));
  ASSERT_NE(session.parkedPacket(), nullptr);

  rec.idle = false;
  rec.connected = true;
  // A screen switch meanwhile changes nothing: the waiting login is the session's.
  rec.screen = screen_name::kBoard;
  event(100000);
  EXPECT_EQ(rec.take(), Lines{"send 0 type=3"});
  EXPECT_TRUE(session.isKeyPending());
  keyFrame();
  EXPECT_EQ(rec.take(), Lines{loginLine(0, kUser, kGood)});
  EXPECT_EQ(session.parkedPacket(), nullptr);
  // A second key frame on the same connection logs in no second time.
  keyFrame();
  EXPECT_EQ(rec.take(), Lines{});
}

// What one event or key frame does, from a state set up before it.
struct Step {
  const char* name;
  std::function<void(World&)> before;
  int code;  // 0: a key frame
  std::string text;
  Lines lines;
};

TEST(SessionSteps, EventsAndKeyFramesGiveTheirActions) {
  // Brings the session to the point where it has asked for the key. The lines this gives are taken
  // away before the step itself runs.
  auto keyed = [](World& w) {
    w.rec.idle = false;
    w.rec.connected = true;
    w.session.onEvent(100000, "");
  };
  auto loggedInOn = [](const char* screen) {
    // Captures the pointer by value: the inner function runs after the outer one's parameter is
    // gone.
    return [screen](World& w) {
      w.logInWithForm();
      w.rec.screen = screen;
    };
  };
  const std::string toStart = "screen StartScreen";
  // The codes are 100000 connected, 100001 connect failed, 100002 dropped, 100003 socket error,
  // -999999 the next address, -999998 the end of the server list and -1013 a token. A logged-in
  // session reconnects after 100002 on the home screen and after 100003 at the table. On the start
  // screen, during a logout or after 100001 it does not. With a server list, a socket error moves
  // on to the next address instead of giving up.
  const Step steps[] = {
      {"connected: the key request",
       [](World& w) { w.rec.connected = true; },
       100000,
       "",
       {"send 0 type=3"}},
      {"a key frame nobody asked for", nullptr, 0, "", {}},
      {"key, nothing waits, stored login",
       [&](World& w) {
         // In order: login type, name, secret, and the flag for logging in automatically.
         w.rec.storedLogin = {0, "saved", "pw", true};
         keyed(w);
       },
       0,
       "",
       {loginLine(0, "saved", "pw"), "waiting 15"}},
      {"key, nothing waits, stored as given",
       [&](World& w) {
         w.rec.storedLogin = {2, "quick", "pw2", false};  // "auto" counts only for the splash
         keyed(w);
       },
       0,
       "",
       {loginLine(2, "quick", "pw2"), "waiting 15"}},
      {"key, nothing waits, token of this run",
       [&](World& w) {
         // A stored login of type 1 has no token in it; the token is taken from the manager's
         // login data.
         w.rec.storedLogin = {1, "", "", true};
         w.manager().setLoginData("tok");
         keyed(w);
       },
       0,
       "",
       {loginLine(1, "", "tok"), "waiting 15"}},
      {"key, nothing stored: the start screen",
       [&](World& w) {
         w.rec.screen = screen_name::kHome;
         keyed(w);
       },
       0,
       "",
       {"network stop", toStart}},
      {"connect failed, no server list",
       nullptr,
       100001,
       "",
       {"waiting hide", "network stop", "waiting hide", "message 266"}},
      {"socket error, no server list",
       nullptr,
       100003,
       "",
       {"waiting hide", "network stop", "waiting hide", "message 265"}},
      {"dropped elsewhere than the start screen: the start screen",
       [](World& w) { w.rec.screen = screen_name::kHome; },
       100002,
       "",
       {"waiting hide", "network stop", toStart, "message 266"}},
      {"socket error with a server list: the next address",
       [](World& w) { w.rec.serverList = true; },
       100003,
       "",
       {"waiting 30", "nextIp"}},
      {"dropped while logged in on the home screen: reconnect",
       loggedInOn(screen_name::kHome),
       100002,
       "",
       {"network stop", "waiting 30", "network start"}},
      {"socket error while logged in at the table: reconnect",
       loggedInOn(screen_name::kBoard),
       100003,
       "",
       {"network stop", "waiting 30", "network start"}},
      {"dropped while logged in on the start screen: no reconnect",
       loggedInOn(screen_name::kStart),
       100002,
       "",
       {"network stop", "waiting hide", "network stop", "waiting hide", "message 266"}},
      {"connect failed while logged in: never a reconnect",
       loggedInOn(screen_name::kHome),
       100001,
       "",
       {"waiting hide", "network stop", toStart, "message 266"}},
      {"dropped while logging out: the start screen",
       [](World& w) {
         // After sendLogout even a socket error, which would reconnect a logged-in session, leads
         // to the start screen, and no message is shown.
         w.logInWithForm();
         w.rec.screen = screen_name::kHome;
         w.session.sendLogout(LoginSession::kHomeLogoutWaitingSeconds);
       },
       100003,
       "",
       {"network stop", toStart}},
      {"next address while idle",
       nullptr,
       -999999,
       "10.0.0.2:8800",
       {"server 10.0.0.2:8800", "network start"}},
      {"next address while a connection is under way",
       [](World& w) { w.rec.idle = false; },
       -999999,
       "10.0.0.2:8800",
       {}},
      {"next address that is no host and port: the one after",
       nullptr,
       -999999,
       "10.0.0.2",
       {"nextIp"}},
      {"next address with an empty port", nullptr, -999999, "10.0.0.2:", {"nextIp"}},
      {"next address with a port that is no number", nullptr, -999999, "10.0.0.2:ab", {"nextIp"}},
      {"next address with a port out of range", nullptr, -999999, "10.0.0.2:65536", {"nextIp"}},
      {"empty next address: as the end of the list",
       nullptr,
       -999999,
       "",
       {"network stop", "waiting hide", "waiting hide", "message 266"}},
      {"end of the server list",
       [](World& w) { w.rec.screen = screen_name::kHome; },
       -999998,
       "",
       {"network stop", toStart, "waiting hide", "message 266"}},
      {"the shell's token",
       nullptr,
       -1013,
       "tok-1",
       {loginLine(1, "", "tok-1", " [opens]"), "waiting 15"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // A new World for each step, so that no login, screen or server list carries over from the
    // step before.
    World w;
    if (step.before) step.before(w);
    w.rec.take();
    if (step.code == 0) {
      w.keyFrame();
    } else {
      w.event(step.code, step.text);
    }
    EXPECT_EQ(w.rec.take(), step.lines);
    if (step.code == -1013) {
      // The token is also put into the manager, from where a later login of type 1 takes it.
      EXPECT_EQ(w.manager().getLoginData(), step.text);
    }
  }
}

TEST_F(Session, AutomaticLoginFromTheStoredLogin) {
  struct Case {
    StoredLogin stored;
    std::string loginData;
    bool fromSplash;
    std::string sent;  // "" when nothing is sent
  };
  // The automatic flag counts from the splash and not otherwise, which the second and third rows
  // show with the same stored login. A password login with its name or secret missing sends
  // nothing. Type 1 goes by the manager's token, and not from the splash; an unknown type such as
  // 7 sends nothing.
  const Case cases[] = {
      {{0, "saved", "pw", true}, "", true, loginLine(0, "saved", "pw")},
      {{0, "saved", "pw", false}, "", true, ""},
      {{0, "saved", "pw", false}, "", false, loginLine(0, "saved", "pw")},
      {{2, "quick", "pw2", true}, "", true, loginLine(2, "quick", "pw2")},
      {{0, "", "pw", true}, "", false, ""},
      // The password lost from the secret store: the name must not go out as a token.
      {{0, "saved", "", true}, "", false, ""},
      {{2, "quick", "", true}, "", false, ""},
      {{1, "", "", true}, "tok", false, loginLine(1, "", "tok")},
      {{1, "", "", true}, "tok", true, ""},
      {{1, "", "", true}, "", false, ""},
      {{7, "saved", "pw", true}, "", false, ""},
  };
  // Connected from the start, so the logins go straight out without the opening mark.
  rec.connected = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    rec.storedLogin = c.stored;
    manager().setLoginData(c.loginData);
    EXPECT_EQ(session.checkAutoLogin(c.fromSplash), !c.sent.empty());
    // Unlike the login that follows a key frame, this one raises no waiting layer of its own.
    EXPECT_EQ(rec.take(), c.sent.empty() ? Lines{} : Lines{c.sent});
  }
}

TEST_F(Session, ALoginFromTheStartScreenGoesHomeAndFillsTheAccount) {
  session.loginWithPassword(kUser, kGood);
  connectAndKey();
  rec.take();
  packet(loginReply({{"reggift", "5000"}}));
  // The order is part of the comparison: the login is saved and the account filled in before the
  // change to the home screen, and the waiting layer is hidden once more at the end.
  EXPECT_EQ(rec.take(), (Lines{"waiting hide", "save player1 " + std::string(kGood), "toast VN",
                               "gift 5000", "account player1", "packs emotions,voice",
                               "screen HomeScreen", "waiting hide"}));
  EXPECT_FLOAT_EQ(manager().getDispatchDelay(), 1.0f);
  EXPECT_TRUE(manager().isLoggedIn());
  EXPECT_EQ(manager().getUsername(), kAccount);
  EXPECT_EQ(manager().getLoginType(), 0);
  EXPECT_FALSE(manager().isForeign());
  // The default is the opposite of what is expected, so the value must have been written by the
  // reply; the "x" for kDtid below serves the same end.
  EXPECT_FALSE(manager().settings().getBool(settings_key::kSpecial, true));
  EXPECT_EQ(manager().getSessionID(), "s-1");
  EXPECT_EQ(manager().getGold(), 1500000);
  EXPECT_EQ(manager().getLevel(), 5);
  EXPECT_EQ(manager().getVipType(), 1);
  EXPECT_EQ(manager().getPercent(), 40);
  EXPECT_EQ(manager().getHotLine(), "0123456789");
  // 3 comes from the reply's config; 7 would mean that key 5 was not found.
  EXPECT_EQ(manager().getServerConfig(5, 7), 3);
  EXPECT_EQ(manager().getUserData().getString("money"), "1500000");
  EXPECT_EQ(manager().settings().getString(settings_key::kDtid, "x"), "1");
  EXPECT_EQ(session.sessionLoginType(), 0);
  // The session keeps the name as it was typed, while the manager has the server's spelling.
  EXPECT_EQ(session.sessionUser(), kUser);
  // Pending purchases are finished after every login.
  EXPECT_EQ(shellActions(), std::vector<int>{NativeUtil::kConsumeRequest});
}

TEST_F(Session, TheReplyDecidesTheNextScreen) {
  struct Case {
    const char* name;
    const char* screen;
    Attrs reply;
    Lines tail;  // after "waiting hide", the save, the location toast and the hooks
    bool restricted;
  };
  // From the start screen, next 0 goes home and next 1 stays. On other screens the reply counts as
  // a reconnection: home stays home, the table goes home. With a new version the table goes home
  // even on next 1, and the prompt comes after the screen change; its last field is force, 0 when
  // the reply has none. The phone prompt follows a login from the start screen, unless the
  // location is a restricted one.
  const Case cases[] = {
      {"next 1 keeps the start screen",
       screen_name::kStart,
       {{"next", "1"}},
       {"packs emotions,voice", "waiting hide"},
       false},
      {"a reconnection on the home screen stays there",
       screen_name::kHome,
       {},
       {"waiting hide"},
       false},
      {"a reconnection at the table goes home",
       screen_name::kBoard,
       {},
       {"screen HomeScreen", "waiting hide"},
       false},
      {"a new version goes home and prompts there",
       screen_name::kBoard,
       {{"next", "1"}, {"newversion", "http://u/get"}, {"force", "1"}, {"message", "Update!"}},
       {"screen HomeScreen", "update Update!|http://u/get|1", "waiting hide"},
       false},
      {"a new version in Base64 replaces the plain one",
       screen_name::kHome,
       {{"newversion", "http://old"},
        {"newversion64", entry::encodeBase64("sms://8085:UP 1")},
        {"message", "Update!"}},
       {"waiting hide", "update Update!|sms://8085:UP 1|0", "waiting hide"},
       false},
      {"the phone prompt after a login from the start screen",
       screen_name::kStart,
       {{"requirephone", "1"}},
       {"packs emotions,voice", "screen HomeScreen", "phone 0", "waiting hide"},
       false},
      {"no phone prompt in restricted mode",
       screen_name::kStart,
       {{"requirephone", "1"}, {"location", "US"}},
       {"packs emotions,voice", "screen HomeScreen", "waiting hide"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.checkAutoLogin(false);  // no stored login: nothing sent, the state is the reply's
    rec.screen = c.screen;
    rec.take();
    packet(loginReply(c.reply));
    Lines lines = rec.take();
    const std::string location = c.restricted ? "US" : "VN";
    Lines head = {"waiting hide", "toast " + location};
    // A restricted login has no gift line at all, not even one of 0.
    if (!c.restricted) head.push_back("gift 0");
    head.push_back("account player1");
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + head.size()), head);
    EXPECT_EQ(Lines(lines.begin() + head.size(), lines.end()), c.tail);
    EXPECT_EQ(manager().isForeign(), c.restricted);
    // The default is the reverse of the expected value, so a setting that was not written fails in
    // either mode.
    EXPECT_EQ(manager().settings().getBool(settings_key::kSpecial, !c.restricted), c.restricted);
  }
}

TEST_F(Session, ARefusedLoginReturnsToTheStartScreenAndKeepsTheGoodPasswordStored) {
  logInWithForm(kGood);
  EXPECT_EQ(rec.storedLogin.password, kGood);

  rec.screen = screen_name::kHome;
  session.loginWithPassword(kUser, "wrong-password");
  connectAndKey();
  rec.take();
  packet(loginReply({{"code", "1"}, {"message", "Wrong user name or password"}}));
  EXPECT_EQ(rec.take(), (Lines{"waiting hide", "network stop", "screen StartScreen",
                               "toast Wrong user name or password"}));
  // A login is saved once the server has taken it, so the refused password does not replace the
  // earlier one.
  EXPECT_EQ(rec.storedLogin.password, kGood);
  // Every reply sets the logged-in flag; the network is stopped, so no reconnection follows.
  EXPECT_TRUE(manager().isLoggedIn());
  EXPECT_EQ(session.sessionUser(), kUser);
}

TEST_F(Session, OnlyATypedLoginOfTheSameAccountIsSaved) {
  struct Case {
    const char* name;
    std::function<void(LoginSession&)> login;
    Attrs reply;
    std::string saved;  // the user name saved, "" when nothing is
  };
  // Names are compared without regard to case: Player1 was typed and player1 answered, and the
  // reply's spelling is the one saved. The name "someone" is another account, and a token login
  // has no typed password to save.
  const Case cases[] = {
      {"the form's login",
       [](LoginSession& s) { s.loginWithPassword(kUser, kGood); },
       {},
       kAccount},
      {"the reply's name in the case it was typed",
       [](LoginSession& s) { s.loginWithPassword(kUser, kGood); },
       {{"username", kUser}},
       kUser},
      {"another account in the reply",
       [](LoginSession& s) { s.loginWithPassword(kUser, kGood); },
       {{"username", "someone"}},
       ""},
      {"a token login",
       [](LoginSession& s) { s.onEvent(-1013, "tok"); },
       {{"logintype", "1"}, {"username", "social_player"}},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.login(session);
    connectAndKey();
    rec.take();
    packet(loginReply(c.reply));
    Lines lines = rec.take();
    std::string saved;
    for (const std::string& line : lines) {
      // The space matters: "save2", the line of a quick registration, does not match.
      if (line.rfind("save ", 0) == 0) saved = line;
    }
    EXPECT_EQ(saved, c.saved.empty() ? "" : "save " + c.saved + " " + kGood)
        << testing::PrintToString(lines);
    rec.screen = screen_name::kStart;
  }
}

TEST_F(Session, AfterAPasswordChangeAReconnectionLogsInWithTheNewPassword) {
  struct Case {
    const char* name;
    std::function<void(World&)> login;
    std::string sent;  // the login of the reconnection
  };
  // The reconnection uses the session's own copy of the login, which passwordChanged replaces. The
  // quick account went in as type 2 and comes back as type 0 with the MD5 of the new password; the
  // token login is untouched.
  const Case cases[] = {
      {"a typed login", [](World& w) { w.logInWithForm(); }, loginLine(0, kUser, "new-pw")},
      {"a quickly registered account: hashed now, as the saved login",
       [](World& w) {
         w.rec.connected = true;
         w.packet(makePacket(146, {{"code", "0"}, {"username", "quick1"}, {"password", "p4ss"}}));
         w.packet(loginReply({{"username", "quick1"}, {"logintype", "2"}}));
       },
       loginLine(0, "quick1", "new-pw")},
      {"a token login keeps its token",
       [](World& w) {
         w.event(-1013, "tok");
         w.connectAndKey();
         w.packet(loginReply({{"logintype", "1"}}));
       },
       loginLine(1, "", "tok")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    c.login(w);
    w.session.passwordChanged("new-pw");
    w.session.passwordChanged("");  // nothing to log in with: ignored
    w.rec.screen = screen_name::kHome;
    // A drop on the home screen while logged in starts the reconnection; after the key frame the
    // session logs in by itself.
    w.event(100002);
    w.connectAndKey();
    Lines lines = w.rec.take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.sent), lines.end())
        << testing::PrintToString(lines);
  }
}

// A server that takes the login and drops the connection soon after, again and again.
class Storm : public Session {
 protected:
  void SetUp() override {
    logInWithForm();
    rec.screen = screen_name::kHome;
  }
  // The reconnection connects, logs in and is taken.
  void loggedInAgain() {
    connectAndKey();
    packet(loginReply());
    rec.take();
  }
  // Steps until just before `seconds` and checks nothing started, then the frame at `seconds`.
  void expectStartAfter(float seconds) {
    // One frame short of the time nothing may have started, and the next frame reaches it exactly.
    // For 2 s that is 15 frames of silence and the start on the 16th.
    frames.runFor(seconds - frames.dt());
    EXPECT_EQ(rec.take(), Lines{}) << "before " << seconds << " s";
    frames.step();
    EXPECT_EQ(rec.take(), Lines{"network start"}) << "at " << seconds << " s";
  }

  // An eighth of a second has an exact binary form, so sums of frames meet the whole seconds
  // without rounding.
  test::FrameDriver frames{0.125f};
  // What a drop gives when its reconnection has to wait; an immediate one adds "network start" to
  // the same two lines.
  const Lines dropped = {"network stop", "waiting 30"};
};

TEST_F(Storm, ReconnectionsAfterSessionsThatEndSoonWaitLongerAndALastingOneResetsThem) {
  frames.runFor(1);
  event(100003);
  // The first drop reconnects at once, as any drop does.
  EXPECT_EQ(rec.take(), (Lines{"network stop", "waiting 30", "network start"}));
  // Each of these sessions lasts half a second. The wait doubles from 2 s up to 16 s and stays
  // there, which the repeated last value shows.
  for (float wait : {2.0f, 4.0f, 8.0f, 16.0f, 16.0f}) {
    loggedInAgain();
    frames.runFor(0.5f);
    event(100003);
    EXPECT_EQ(rec.take(), dropped);
    EXPECT_TRUE(session.isReconnectWaiting());
    expectStartAfter(wait);
    EXPECT_FALSE(session.isReconnectWaiting());
  }
  // A session of 10 s lasts: its drop reconnects at once, and so does the next short one.
  loggedInAgain();
  frames.runFor(10);
  event(100002);
  EXPECT_EQ(rec.take(), (Lines{"network stop", "waiting 30", "network start"}));
  loggedInAgain();
  event(100003);
  EXPECT_EQ(rec.take(), (Lines{"network stop", "waiting 30", "network start"}));
  loggedInAgain();
  // The second short session after the lasting one: the schedule begins again at 2 s instead of
  // going on at 16.
  event(100003);
  EXPECT_EQ(rec.take(), dropped);
  expectStartAfter(2);
}

TEST_F(Storm, WhatEndsTheReconnectionWhileItWaitsCancelsItsAttempt) {
  const struct {
    const char* name;
    std::function<void(World&)> end;
    Lines lines;
  } cases[] = {
      // The 30 s waiting layer runs out and clears the queue: the start screen as ever.
      {"the waiting layer's time-out",
       [](World& w) { w.event(100002); },
       {"waiting hide", "network stop", "screen StartScreen", "message 266"}},
      {"a login from the form",
       [](World& w) { w.session.loginWithPassword(kUser, kGood); },
       {"network stop", loginLine(0, kUser, kGood, " [opens]"), "waiting 15"}},
      {"the start screen",
       [](World& w) { w.session.gotoLoginScreen(); },
       {"network stop", "screen StartScreen"}},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    logInWithForm();
    rec.screen = screen_name::kHome;
    // The first drop reconnects at once, so it takes a second one, after a short session, to have
    // an attempt waiting.
    event(100003);
    loggedInAgain();
    event(100003);
    rec.take();
    ASSERT_TRUE(session.isReconnectWaiting());
    frames.runFor(1);
    item.end(*this);
    EXPECT_EQ(rec.take(), item.lines);
    EXPECT_FALSE(session.isReconnectWaiting());
    // Longer than the longest wait of 16 s, so an attempt still alive would show itself as
    // "network start".
    frames.runFor(20);
    EXPECT_EQ(rec.take(), Lines{});
  }
}

TEST_F(Session, LogoutWaitsThenEndsOnTheStartScreenWithoutReconnecting) {
  shell.take();
  for (float waiting : {LoginSession::kHomeLogoutWaitingSeconds, LoginSession::kWaitingSeconds}) {
    SCOPED_TRACE(waiting);
    logInWithForm();
    rec.screen = screen_name::kHome;
    session.sendLogout(waiting);
    EXPECT_TRUE(session.isLoggingOut());
    // The server answers the logout with a 35 of its own. The session replies with 86, and the
    // drop that follows ends on the start screen without a message or a reconnection.
    packet(makePacket(35, {}));
    event(100002);
    EXPECT_EQ(rec.take(), (Lines{"send 35 type=0", "waiting " + std::to_string(int(waiting)),
                                 "send 86 type=0", "network stop", "screen StartScreen"}));
    EXPECT_FALSE(session.isLoggingOut());
    // The logged-out account is not logged in again by a later connection.
    EXPECT_EQ(session.sessionLoginType(), -1);
  }
}

TEST_F(Session, AForcedLogoutOfASocialLoginLogsTheShellOutToo) {
  session.onEvent(-1013, "tok");
  connectAndKey();
  packet(loginReply({{"logintype", "1"}, {"username", "social_player"}}));
  rec.take();
  shell.take();
  // Here the 35 comes unasked. The session treats it as a logout too but sends no 35 itself, and
  // because the login was of type 1 the shell gets a logout action as well.
  packet(makePacket(35, {}));
  EXPECT_EQ(rec.take(), Lines{"send 86 type=0"});
  EXPECT_EQ(shellActions(), std::vector<int>{NativeUtil::kLogoutFacebook});
  EXPECT_TRUE(session.isLoggingOut());
}

TEST_F(Session, QuickRegistrationLogsInWithTheNewAccountOrStops) {
  rec.connected = true;
  packet(makePacket(146, {{"code", "0"},
                          {"message", "Welcome aboard"},
                          {"username", "quick1"},
                          {"password", "p4ss"}}));
  // The new account is saved before its login goes out. The login has type 2 and carries the
  // password as the server gave it, not hashed.
  EXPECT_EQ(rec.take(), (Lines{"toast Welcome aboard", "save2 quick1 p4ss",
                               loginLine(2, "quick1", "p4ss"), "waiting 15"}));
  packet(makePacket(146, {{"code", "2"}, {"message", "No more accounts"}}));
  EXPECT_EQ(rec.take(), (Lines{"toast No more accounts", "network stop", "waiting hide"}));
  // A broken server's account without a name or a password is neither saved nor logged in.
  for (const Attrs& broken :
       {Attrs{{"code", "0"}, {"username", "quick2"}}, Attrs{{"code", "0"}, {"password", "p4ss"}}}) {
    packet(makePacket(146, broken));
    EXPECT_EQ(rec.take(), (Lines{"toast ", "network stop", "waiting hide"}));
  }
}

TEST_F(Session, OtherPacketsAndEventsAreNotTheSessions) {
  // False means that the session leaves the packet or event alone; a null packet gets the same
  // answer.
  EXPECT_FALSE(session.onPacket(makePacket(113, {{"money", "1"}})));
  EXPECT_FALSE(session.onPacket(nullptr));
  EXPECT_FALSE(session.onEvent(-811, "1"));
  EXPECT_EQ(rec.take(), Lines{});
}

TEST_F(Session, AStopOnPurposeMakesALateKeyFrameHarmless) {
  session.loginWithPassword(kUser, kGood);
  rec.idle = false;
  rec.connected = true;
  event(100000);
  session.gotoLoginScreen();  // the waiting login goes with it
  EXPECT_EQ(session.parkedPacket(), nullptr);
  rec.take();
  // The frame is still taken as the session's, since keyFrame expects true, but after the stop it
  // sends no login and changes no screen.
  keyFrame();
  EXPECT_EQ(rec.take(), Lines{});
}

TEST_F(Session, NoSecretReachesTheTrace) {
  Lines trace;
  // The sink refers to the local vector, so it is taken off again before the vector goes.
  trace::setSink([&](const std::string& line) { trace.push_back(line); });
  logInWithForm();
  rec.screen = screen_name::kHome;
  event(100002);
  connectAndKey();
  packet(loginReply());
  session.onEvent(-1013, "secret-token");
  packet(makePacket(146, {{"code", "0"}, {"username", "quick1"}, {"password", "p4ss"}}));
  trace::setSink(nullptr);
  // Without this, an empty trace would pass with nothing looked at.
  ASSERT_FALSE(trace.empty());
  for (const std::string& line : trace) {
    // The MD5 and the Base64 form count as secrets as well, because they are what the login
    // packets carry.
    for (const std::string& secret : {std::string(kGood), md5(kGood), std::string("secret-token"),
                                      entry::encodeBase64("secret-token"), std::string("p4ss")}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

}  // namespace
