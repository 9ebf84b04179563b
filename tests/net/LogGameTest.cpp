/*
 * Tests that session ids are masked in text before it is logged, while the rest of the line stays
 * as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/LogGame.h"

namespace {

TEST(LogGameTest, SessionIdsAreMaskedInLoggedReplies) {
  struct Case {
    std::string in, out;
  };
  // The text need not be valid JSON. Spaces around the colon, escaped quotes, several ids in one
  // line and a value cut off before its closing quote are handled. A number under "sid" is left
  // alone.
  const Case cases[] = {
      {R"([RedPacketData] login{"result":"success","sid":"553AC6FACE2E","playerId":1})",
       R"([RedPacketData] login{"result":"success","sid":"***","playerId":1})"},
      {R"({"sid" : "A1", "x":{"sid":"B2"}})", R"({"sid" : "***", "x":{"sid":"***"}})"},
      {R"({"sid":"with \" quote","n":2})", R"({"sid":"***","n":2})"},
      {R"({"sid":12,"sidebar":"keep"})", R"({"sid":12,"sidebar":"keep"})"},  // not a text value
      {R"(truncated {"sid":"ABC)", R"(truncated {"sid":"***)"},
      {R"(no session here)", R"(no session here)"},
      {R"({"sid")", R"({"sid")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(wsnet::LogGame::MaskSession(c.in), c.out);
  }
}

}  // namespace
