#pragma once

#include <string>

#include "core/json/obj.h"
#include "engine/base/object.h"
#include "tests/support/test_manager.h"

namespace tickertest {

// Parsed values come with one reference of their own.
inline engine::Ref<Obj> parsed(const std::string& text) {
  return engine::Ref<Obj>::adopt(Obj::parse(text));
}

// A language in which the tickers' texts read short and every other text n reads "text n".
inline void useTickerLanguage(test::ManagerEnv& env) {
  std::string texts;
  for (int id = 0; id < 100; ++id) {
    std::string text = "text " + std::to_string(id);
    if (id == 12) text = "%dh %dm";
    if (id == 13) text = "%dm";
    if (id == 14) text = "ending";
    if (id == 22) text = "closed";
    if (id == 23) text = "running";
    if (id == 24) text = "over";
    if (id == 70) text = "welcome";
    texts += (id ? ",\"" : "\"") + text + "\"";
  }
  engine::Ref<Obj> file = parsed("{\"order\":[\"en\"],\"version\":0,\"en\":[" + texts + "]}");
  env.manager().applyLanguageFile(file.get());
}

}  // namespace tickertest
