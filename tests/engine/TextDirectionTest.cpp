#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/EngineConfig.h"
#include "engine/render/IRenderer.h"
#include "engine/render/TextDirection.h"

namespace {

using engine::TextDirection;

TEST(TextDirectionTest, RightToLeftScriptsAreFoundAnywhereInTheText) {
  struct Case {
    const char* text;
    TextDirection direction;
    const char* script;
  };
  const Case cases[] = {
      {"", TextDirection::LeftToRight, "Zzzz"},
      {"Found: 3/8", TextDirection::LeftToRight, "Zzzz"},
      {"\xE7\xBA\xA2\xE5\x8C\x85", TextDirection::LeftToRight, "Zzzz"},                     // Chinese
      {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", TextDirection::RightToLeft, "Arab"},     // marhaba
      {"10 \xD8\xAF\xD9\x88\xD9\x84\xD8\xA7\xD8\xB1", TextDirection::RightToLeft, "Arab"},  // digits first
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", TextDirection::RightToLeft, "Hebr"},             // shalom
      {"\xEF\xBB\xB7", TextDirection::RightToLeft, "Arab"},  // a presentation form
      // Broken UTF-8 is skipped, never read past the end.
      {"\xD9", TextDirection::LeftToRight, "Zzzz"},
      {"\x80\xFF\xD9\x41\xD9\x85", TextDirection::RightToLeft, "Arab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::DetectTextDirection(c.text), c.direction);
    EXPECT_STREQ(engine::ShapingScript(c.text), c.script);
  }
}

TEST(TextDirectionTest, NumbersAndLatinWordsInRightToLeftTextArePreReversed) {
  const std::string dollars = "\xD8\xAF\xD9\x88\xD9\x84\xD8\xA7\xD8\xB1";  // an Arabic word
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"Found: 10/12", "Found: 10/12"},  // left-to-right texts are untouched
      {"10 " + dollars, "01 " + dollars},
      {dollars + " 12.50 USD", dollars + " 05.21 DSU"},
      {dollars + " 3 - 4", dollars + " 3 - 4"},  // a lone joiner between spaces stays
      {dollars + " 2026-12-23", dollars + " 32-21-6202"},
      {dollars, dollars},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(engine::ForRightToLeftShaping(c.in), c.out);
  }
}

// With shaping, joined Arabic letters take their narrow medial forms, so a
// run of three is narrower than three letters standing alone.
TEST(TextDirectionTest, ArabicLettersAreJoinedWhenRendered) {
  engine::EngineConfig config;
  config.headless = true;
  config.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";
  config.width = 64;
  config.height = 64;
  std::string error;
  auto e = engine::Engine::Create(config, error);
  ASSERT_TRUE(e) << error;
  engine::TextRequest request;
  request.fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  request.pixelSize = 40;
  const std::string seen = "\xD8\xB3";  // U+0633
  const float alone = e->Renderer().MeasureText(request, seen).x;
  const float joined = e->Renderer().MeasureText(request, seen + seen + seen).x;
  ASSERT_GT(alone, 0);
  EXPECT_LT(joined, 3 * alone - 2);
}

}  // namespace
