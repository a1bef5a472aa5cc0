/*
 * Pins down what the request builders hand to sendPacket: the command number, the frame type, the
 * attributes and, for JSON commands, the exact body text. A requester that records packets instead
 * of sending them works over a fake device and a test manager, so the device fields, settings and
 * user name behind a packet are known. One large table holds the plain cases; the other tests vary
 * one source at a time, such as the session id, the settings or the installed device. The fixture
 * also counts live engine objects, so a packet or body left unreleased fails the test that built
 * it.
 */
#include "core/request/network_requester.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/config/settings_keys.h"
#include "core/data/base64.h"
#include "core/data/md5.h"
#include "core/json/obj.h"
#include "core/message/packet.h"
#include "core/request/device_info.h"
#include "engine/base/director.h"
#include "engine/base/object.h"
#include "tests/support/test_manager.h"

namespace {

using Attributes = std::map<std::string, std::string>;

// Answers the device queries with fixed texts, while a test can change the public build flag and
// view size before it sends. The default size has fractions: 1280.9 by 720.6 must go out as 1280
// and 720, cut and not rounded.
class FakeDevice : public DeviceInfo {
 public:
  std::string getDeviceId() const override { return "dev-id"; }
  std::string getGcmid() const override { return "gcm-77"; }
  std::string getPackage() const override { return "com.example.pkg"; }
  std::string getDeviceName() const override { return "Pixel Test"; }
  bool isVexmora() const override { return vexmora; }
  float visibleWidth() const override { return width; }
  float visibleHeight() const override { return height; }
  bool vexmora = true;
  float width = 1280.9f;
  float height = 720.6f;
};

// Keeps every packet handed to sendPacket.
class RecordingRequester : public NetworkRequester {
 public:
  // Holding a reference keeps a packet readable after the builder returns; TearDown has to drop
  // these before it counts live objects.
  void sendPacket(Packet* packet) override { sent.emplace_back(packet); }
  std::vector<engine::Ref<Packet>> sent;
};

// The device block of FakeDevice in the Vexmora build with the default settings.
Attributes withDevice(Attributes fields) {
  Attributes block = {
      {"dtid", "1"},
      {"subprovider", "0"},
      {"devicename", "Pixel Test"},
      {"deviceid", "dev-id"},
      {"platform", "android"},
      {"width", "1280"},
      {"height", "720"},
      {"version", "4.0.0"},
      {"buildversion", "80"},
      {"language", "English"},
      {"appid", "8"},
      {"devicetoken", "gcm-77"},
      {"packetname", "com.example.pkg"},
      {"id", "1"},
  };
  // Inserting into a map keeps entries already there, so a field given by the caller wins over the
  // same key in the block.
  fields.insert(block.begin(), block.end());
  return fields;
}

// The common JSON members, then the given ones.
std::string withCommon(int type, const std::string& members) {
  // The body is compared as text, so member order counts. The given members must start with a
  // comma, or be empty, for the result to be valid JSON.
  return "{\"type\":" + std::to_string(type) +
         ",\"bundleId\":\"com.example.pkg\",\"username\":\"me\",\"platform\":\"android\","
         "\"deviceid\":\"dev-id\",\"dtid\":\"1\"" +
         members + "}";
}

// Gives each test a two-language file, the user name "me" and an installed fake device. Tests that
// change or remove the device need not restore it, since each test gets a new fixture and SetUp
// installs its device again.
class RequesterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeviceInfo::install(&device);
    engine::Ref<Obj> language = engine::Ref<Obj>::adopt(Obj::parse(
        R"({"order":["Tieng Viet","English"],"Tieng Viet":["a"],"English":["b"],"version":1})"));
    env.manager().applyLanguageFile(language.get());
    env.manager().setUsername("me");
    // Taken last, so that objects the setup leaves in the manager are not counted as leftovers.
    baseline = engine::Object::liveCount();
  }
  void TearDown() override {
    // The order matters: the device is unhooked while it still exists, the recorded packets and
    // the request state let go of what they hold, and the pool drain frees autoreleased objects.
    // Only then is the live count comparable with the baseline.
    DeviceInfo::install(nullptr);
    requester.sent.clear();
    requester.requestState().clear();
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Object::liveCount(), baseline);  // nothing built is left over
  }

  // At least one packet must have been sent, and a test that sends twice must clear sent in
  // between. EXPECT is used because the ASSERT macros cannot stand in a function that returns a
  // value.
  Packet& only() {
    EXPECT_EQ(requester.sent.size(), 1u);
    return *requester.sent.back();
  }
  static Attributes attributes(const Packet& packet) {
    return Attributes(packet.getAttrs().begin(), packet.getAttrs().end());
  }

  test::ManagerEnv env;
  FakeDevice device;
  int baseline = 0;
  RecordingRequester requester;
};

// One builder call and the packet it must give: command is compared with getName and frame with
// getType. The fields must match in full, so an extra attribute fails as well as a missing one.
struct Case {
  const char* name;
  std::function<void(NetworkRequester&)> build;
  int command;
  int frame;
  Attributes fields;
  std::string json = "";  // none for an XML command
};

TEST_F(RequesterTest, EachBuilderSendsItsCommandAndFields) {
  // A typed password is hashed by login, while one marked final goes out as given; both rows
  // therefore expect this same value and differ in logintype, 0 against 2.
  const std::string hashed = md5("secret");
  // Several rows hold edge cases. Join leaves out a seat of -1 and an empty password but keeps
  // seat 0, and for game 11 it sends gid 6 with rcolumn 1 although 3 was passed. The bet
  // 5000000000 does not fit in 32 bits, and 9007199254740993 is 2^53 + 1, which a double cannot
  // hold, so both must stay integers all the way to the text. In jsonRequest an empty key adds no
  // member, and a text member comes before img while number members come after it.
  const Case cases[] = {
      {"login with a token", [](auto& r) { r.login("fb:tok en", "", false); }, 34, 0,
       withDevice({{"logintype", "1"}, {"data", entry::encodeBase64("fb:tok en")}})},
      {"login with a typed password", [](auto& r) { r.login("alice", "secret", false); }, 34, 0,
       withDevice({{"logintype", "0"}, {"username", "alice"}, {"password", hashed}})},
      {"login with a final password", [&](auto& r) { r.login("alice", hashed, true); }, 34, 0,
       withDevice({{"logintype", "2"}, {"username", "alice"}, {"password", hashed}})},
      {"signup", [](auto& r) { r.signup("bob", "pw 1"); }, 37, 0,
       withDevice({{"username", "bob"}, {"password", "pw 1"}})},
      {"table list",
       [](auto& r) { r.requestListBoard(3, 4, 5, 2); },
       11,
       0,
       {{"gid", "3"}, {"did", "0"}, {"rcolumn", "2"}, {"rid", "4"}, {"rlevel", "5"}}},
      {"join without seat or password",
       [](auto& r) { r.join(5, 1, 2, 77, 3, -1, ""); },
       13,
       0,
       {{"gid", "5"},
        {"rid", "1"},
        {"rlevel", "2"},
        {"bid", "77"},
        {"did", "0"},
        {"rcolumn", "3"}}},
      {"join seat 0",
       [](auto& r) { r.join(5, 1, 2, 77, 3, 0, ""); },
       13,
       0,
       {{"gid", "5"},
        {"rid", "1"},
        {"rlevel", "2"},
        {"bid", "77"},
        {"did", "0"},
        {"rcolumn", "3"},
        {"seat", "0"}}},
      {"join game 11",
       [](auto& r) { r.join(11, 1, 2, 77, 3, 4, "tablepw"); },
       13,
       0,
       {{"gid", "6"},
        {"rid", "1"},
        {"rlevel", "2"},
        {"bid", "77"},
        {"did", "0"},
        {"rcolumn", "1"},
        {"seat", "4"},
        {"password", "tablepw"}}},
      {"friends list",
       [](auto& r) { r.listCate(40, -1, 25, 100, 0); },
       40,
       0,
       {{"type", "-1"}, {"pid", "0"}, {"start", "25"}, {"numget", "100"}}},
      {"download",
       [](auto& r) { r.download("avatar_3", "7"); },
       56,
       0,
       {{"reskey", "avatar_3"}, {"version", "7"}, {"width", "200"}}},
      {"update info",
       [](auto& r) { r.updateInfo("Nguyễn Văn A", "12 <Huế> & \"x\"", 1, "1990-02-03", ""); },
       64,
       0,
       {{"fullname", entry::encodeBase64("Nguyễn Văn A")},
        {"address", entry::encodeBase64("12 <Huế> & \"x\"")},
        {"status", ""},
        {"username", "me"},
        {"gender", "1"},
        {"birthday", "1990-02-03"}}},
      {"change password",
       [](auto& r) { r.changePass("old", "new pw"); },
       77,
       0,
       {{"oldpass", md5("old")}, {"newpass", "new pw"}}},
      {"feedback",
       [](auto& r) { r.feedBack(2, "Hello\nworld"); },
       111,
       0,
       {{"type", "2"}, {"content", entry::encodeBase64("Hello\nworld")}}},
      {"table chat",
       [](auto& r) { r.chat(0, "xin chào", ""); },
       148,
       0,
       {{"msg", entry::encodeBase64("xin chào")}, {"auto", "0"}, {"username", "me"}}},
      {"private chat",
       [](auto& r) { r.chat(1, "hi", "bob"); },
       149,
       0,
       {{"msg", entry::encodeBase64("hi")}, {"auto", "1"}, {"username", "me"}, {"to", "bob"}}},
      {"gift",
       [](auto& r) { r.sendGift("bob", 3); },
       152,
       0,
       {{"from", "me"}, {"to", "bob"}, {"type", "3"}}},
      {"bare table action", [](auto& r) { r.gameAction(116); }, 116, 0, {}},
      {"table action with a key",
       [](auto& r) { r.gameAction(85, "", "password", "t"); },
       85,
       0,
       {{"password", "t"}}},
      {"table action with a request id",
       [](auto& r) { r.gameAction(20, "r9", "", "x"); },
       20,
       0,
       {{"rqid", "r9"}}},
      {"table action with both",
       [](auto& r) { r.gameAction(20, "r9", "des", "bob"); },
       20,
       0,
       {{"rqid", "r9"}, {"des", "bob"}}},

      {"charging list",
       [](auto& r) { r.listCharging(); },
       150,
       5,
       {},
       withCommon(1, R"(,"mtype":0,"ctype":-1,"version":"4.0.0")")},
      {"charging card",
       [](auto& r) { r.chargingCard("1234 5678", "SN-1", 3); },
       150,
       5,
       {},
       withCommon(2, R"(,"mtype":0,"pin":"1234 5678","issuer":3,"serial":"SN-1")")},
      {"in-app purchase",
       [](auto& r) { r.chargingIap("other", "rcpt", "sig", 2); },
       150,
       5,
       {},
       R"({"type":3,"bundleId":"com.example.pkg","username":"other","platform":"android",)"
       R"("deviceid":"dev-id","dtid":"1","mtype":2,"receipt":"rcpt","signature":"sig"})"},
      {"football bet",
       [](auto& r) { r.footballBet(7, 99, 5000000000LL); },
       150,
       5,
       {},
       withCommon(22, R"(,"id":7,"bet":5000000000,"matchId":99,"mtype":0)")},
      {"lottery bet",
       [](auto& r) { r.lotoBet(27, 9007199254740993LL, 2); },
       150,
       5,
       {},
       withCommon(31, R"(,"number":27,"bet":9007199254740993,"btype":2,"mtype":0)")},
      {"event table",
       [](auto& r) { r.jsonEventTable(1, "2024-W05"); },
       150,
       5,
       {},
       withCommon(91, R"(,"iType":1,"week":"2024-W05","img":1)")},
      {"mini event at home",
       [](auto& r) { r.onMiniEvent(4, 2, true); },
       150,
       5,
       {},
       withCommon(140, R"(,"id":4,"contentType":2,"isHome":1)")},
      {"mini event elsewhere",
       [](auto& r) { r.onMiniEvent(4, 2, false); },
       150,
       5,
       {},
       withCommon(140, R"(,"id":4,"contentType":2,"isHome":0)")},
      {"plain json request",
       [](auto& r) { r.jsonRequest(130); },
       150,
       5,
       {},
       withCommon(130, R"(,"img":1)")},
      {"json request with one int",
       [](auto& r) { r.jsonRequest(41, "id", 5, "", 0); },
       150,
       5,
       {},
       withCommon(41, R"(,"img":1,"id":5)")},
      {"json request with two ints",
       [](auto& r) { r.jsonRequest(40, "gtype", 5, "page", 2); },
       150,
       5,
       {},
       withCommon(40, R"(,"img":1,"gtype":5,"page":2)")},
      {"json request with a text",
       [](auto& r) { r.jsonRequest(30, "date", "2024-01-02"); },
       150,
       5,
       {},
       withCommon(30, R"(,"date":"2024-01-02","img":1)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    requester.sent.clear();
    c.build(requester);
    Packet& packet = only();
    EXPECT_EQ(packet.getName(), c.command);
    EXPECT_EQ(packet.getType(), c.frame);
    EXPECT_EQ(attributes(packet), c.fields);
    // An XML command must carry no body at all; for a JSON one the ASSERT stops the test before a
    // null body is dereferenced.
    if (c.json.empty()) {
      EXPECT_EQ(packet.getJson(), nullptr);
    } else {
      ASSERT_NE(packet.getJson(), nullptr);
      EXPECT_EQ(packet.getJson()->toJson(), c.json);
    }
  }
}

TEST_F(RequesterTest, LoginCarriesTheSessionIdOnlyWhenThereIsOne) {
  env.manager().setSessionID("S-1");
  requester.login("alice", "secret", false);
  EXPECT_EQ(only().getString("sid"), "S-1");
  // An empty session id counts as none: the attribute must be missing, not sent empty.
  env.manager().setSessionID("");
  requester.sent.clear();
  requester.login("alice", "secret", false);
  EXPECT_FALSE(only().contain("sid"));
}

TEST_F(RequesterTest, ChangePassKeepsTheNewPasswordForTheReply) {
  requester.changePass("old", "new pw");
  EXPECT_EQ(requester.requestState().getString("newpass", ""), "new pw");
  // Only in memory: nothing reaches the settings file.
  EXPECT_FALSE(env.manager().settings().contains("newpass"));
}

TEST_F(RequesterTest, DistributorIdsComeFromTheSettings) {
  auto& settings = env.manager().settings();
  // These replace the defaults 1 and 0 that withDevice expects for dtid and subprovider.
  settings.setString(settings_key::kAdata1, "42");
  settings.setString(settings_key::kAdata2, "7");
  requester.signup("bob", "pw");
  EXPECT_EQ(only().getString("dtid"), "42");
  EXPECT_EQ(only().getString("subprovider"), "7");

  // JSON requests send "dtid" of their own when it is set, else "adata1".
  requester.sent.clear();
  requester.jsonRequest(130);
  EXPECT_EQ(only().getJson()->getString("dtid", "?"), "42");
  settings.setString(settings_key::kDtid, "99");
  requester.sent.clear();
  requester.jsonRequest(130);
  EXPECT_EQ(only().getJson()->getString("dtid", "?"), "99");
  requester.sent.clear();
  requester.signup("bob", "pw");
  EXPECT_EQ(only().getString("dtid"), "42");  // the device block keeps the installation's id
}

TEST_F(RequesterTest, TheBuildModeDecidesThePushIdAndTheIdFlag) {
  device.vexmora = false;
  requester.signup("bob", "pw");
  // The fallback "?" shows that the push id is sent empty here, not left out, even though the
  // device has one.
  EXPECT_EQ(only().getString("devicetoken", "?"), "");
  EXPECT_EQ(only().getString("id"), "0");
}

TEST_F(RequesterTest, TheViewSizeIsTruncatedAndBounded) {
  struct SizeCase {
    float width;
    float height;
    const char* sentWidth;
    const char* sentHeight;
  };
  // The fraction is cut, so 1024.99 gives 1024. NaN and negative sizes become 0, and sizes past
  // the int range stop at 2147483647; converting such floats straight to int would be undefined
  // behaviour.
  const SizeCase cases[] = {
      {1024.99f, 599.01f, "1024", "599"},
      {0.5f, 0.0f, "0", "0"},
      {std::numeric_limits<float>::quiet_NaN(), -3.0f, "0", "0"},
      {1e20f, std::numeric_limits<float>::infinity(), "2147483647", "2147483647"},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.sentWidth);
    device.width = c.width;
    device.height = c.height;
    requester.sent.clear();
    requester.signup("bob", "pw");
    EXPECT_EQ(only().getString("width"), c.sentWidth);
    EXPECT_EQ(only().getString("height"), c.sentHeight);
  }
}

TEST_F(RequesterTest, WithoutAShellTheViewIsTheDirectorsVisibleSize) {
  DeviceInfo::install(nullptr);
  engine::Director::getInstance().setDesignResolutionSize(engine::Size(960.8f, 640.2f));
  requester.signup("bob", "pw");
  EXPECT_EQ(only().getString("width"), "960");
  EXPECT_EQ(only().getString("height"), "640");
  // The director is shared between tests, so its size is put back to the 1280 by 768 that the next
  // test expects.
  engine::Director::getInstance().setDesignResolutionSize(engine::Size(1280, 768));
}

TEST_F(RequesterTest, WithoutAShellTheDeviceFieldsAreEmpty) {
  DeviceInfo::install(nullptr);
  requester.signup("bob", "pw");
  // Starts from the full device block and overwrites what changes without a device; platform,
  // version, language and the distributor ids do not depend on it.
  Attributes expected = withDevice({{"username", "bob"}, {"password", "pw"}});
  for (const char* key : {"devicename", "deviceid", "devicetoken", "packetname"}) {
    expected[key] = "";
  }
  expected["width"] = "1280";
  expected["height"] = "768";
  expected["id"] = "0";
  EXPECT_EQ(attributes(only()), expected);

  requester.sent.clear();
  requester.jsonRequest(130);
  EXPECT_EQ(only().getJson()->toJson(),
            R"({"type":130,"bundleId":"","username":"me","platform":"android","deviceid":"",)"
            R"("dtid":"1","img":1})");
}

// The returned packet already has the JSON command, the frame type and the common members. The
// test never releases it, so the live count in TearDown also shows that draining the pool frees
// it.
TEST_F(RequesterTest, NewJsonPacketIsNotSent) {
  Packet* packet = requester.newJsonPacket(60);
  EXPECT_TRUE(requester.sent.empty());
  EXPECT_EQ(packet->getName(), 150);
  EXPECT_EQ(packet->getType(), 5);
  EXPECT_EQ(packet->getJson()->toJson(), withCommon(60, ""));
}

}  // namespace
