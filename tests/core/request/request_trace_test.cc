/*
 * Checks how requests and events are turned into trace lines, above all what is masked on the way.
 * One test describes hand-built packets; another runs the real builders through a requester that
 * traces instead of sending, collects the lines with a sink, and searches them for the secrets it
 * passed in. The last covers events, whose private codes show a text length in place of the text.
 */
#include "core/request/request_trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/base64.h"
#include "core/data/md5.h"
#include "core/json/obj.h"
#include "core/message/packet.h"
#include "core/request/network_requester.h"
#include "core/trace/trace.h"
#include "engine/base/object.h"
#include "tests/support/test_manager.h"

namespace {

// Traces each packet as the frame writer does.
class TracingRequester : public NetworkRequester {
 public:
  void sendPacket(Packet* packet) override { trace::emit("send", describeRequest(*packet)); }
};

TEST(RequestTrace, DescribesCommandFrameSortedAttributesAndBody) {
  engine::Ref<Packet> packet = engine::Ref<Packet>::adopt(new Packet(20));
  packet->add("rqid", "r9");
  packet->add("des", "bob");
  // The attributes were added as rqid, then des, and come out sorted.
  EXPECT_EQ(describeRequest(*packet), "20 type=0 des=bob rqid=r9");

  engine::Ref<Packet> json = engine::Ref<Packet>::adopt(new Packet(150));
  json->setType(5);
  engine::Ref<Obj> body = engine::Ref<Obj>::adopt(
      Obj::parse(R"({"type":2,"pin":"1234","nested":{"receipt":"r","ok":[1,{"signature":"s"}]}})"));
  json->setJson(body.get());
  // Masking goes by member name and reaches nested members, here through an object and an array;
  // the key stays, so the line still shows what was sent.
  EXPECT_EQ(
      describeRequest(*json),
      R"(150 type=5 {"type":2,"pin":"***","nested":{"receipt":"***","ok":[1,{"signature":"***"}]}})");
  // The packet's own body is untouched.
  EXPECT_EQ(body->getString("pin", ""), "1234");
}

TEST(RequestTrace, NoPasswordOrTokenOfAnyBuilderReachesTheTrace) {
  test::ManagerEnv env;
  env.manager().setSessionID("SESSION-5150");
  std::vector<std::string> lines;
  // Shell queries for the device block trace too; only the sent requests matter here.
  trace::setSink([&](const std::string& line) {
    if (line.rfind("shell", 0) != 0) lines.push_back(line);
  });

  TracingRequester requester;
  requester.login("alice", "typed-pw-1", false);
  requester.login("alice", "final-pw-2", true);
  requester.login("TOKEN-3", "", false);
  requester.signup("bob", "signup-pw-4");
  requester.changePass("old-pw-5", "new-pw-6");
  requester.join(5, 1, 2, 77, 3, -1, "table-pw-7");
  requester.gameAction(85, "", "password", "table-pw-8");
  requester.chargingCard("PIN-9", "SN-1", 3);
  requester.chargingIap("alice", "RECEIPT-10", "SIGNATURE-11", 2);
  // The sink refers to the local lines, so it is removed before they go out of scope.
  trace::setSink(nullptr);
  engine::AutoreleasePool::current().drain();

  // Nine builder calls must give nine lines; without this count, a request that was never traced
  // would pass the search below unnoticed.
  ASSERT_EQ(lines.size(), 9u);
  const std::string secrets[] = {"typed-pw-1", "final-pw-2", "TOKEN-3",      "signup-pw-4",
                                 "old-pw-5",   "new-pw-6",   "table-pw-7",   "table-pw-8",
                                 "PIN-9",      "RECEIPT-10", "SIGNATURE-11", "SESSION-5150"};
  for (const std::string& line : lines) {
    EXPECT_EQ(line.rfind("send ", 0), 0u) << line;  // the builders trace nothing themselves
    for (const std::string& secret : secrets) {
      // The builders send some secrets hashed or in Base64, so each is searched for in these forms
      // as well as in plain text.
      for (const std::string& form : {secret, md5(secret), entry::encodeBase64(secret)}) {
        EXPECT_EQ(line.find(form), std::string::npos) << form << " in " << line;
      }
    }
  }
  EXPECT_NE(lines[0].find("password=***"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("username=alice"), std::string::npos) << lines[0];
}

TEST(RequestTrace, PrivateEventsByCodeAndLengthOnly) {
  // The text "Mai:0912" has 8 bytes; an empty text adds nothing after the code.
  EXPECT_EQ(describeEvent(-1026, "Mai:0912"), "-1026 *** (8 bytes)");
  EXPECT_EQ(describeEvent(-1013, ""), "-1013");
  EXPECT_EQ(describeEvent(-812, "a toast"), "-812 a toast");
  for (int code : {-1013, -1017, -1018, -1026, -1032}) EXPECT_TRUE(isPrivateEvent(code)) << code;
  for (int code : {-1012, -1014, -1024, -812, 100000}) EXPECT_FALSE(isPrivateEvent(code)) << code;
}

}  // namespace
