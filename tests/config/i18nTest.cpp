/*
 * Checks that an i18n component fills the Text beside it with the text, font and colour for its
 * key, and what it shows and logs when the key is missing or empty. The fixture serves a one-entry
 * table through a loader hook and builds a test engine to hold the labels. The font choice is
 * tested without an engine.
 */
#include <gtest/gtest.h>

#include "config/ConfigFileMgr.h"
#include "config/ResourceText.h"
#include "config/i18n.h"
#include "engine/core/ScopedHook.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/ui/TestEngine.h"

namespace {

class i18nTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loader = engine::ScopedHook(&ResourceText::SetLoader,
                                [](const std::string& path) -> std::optional<std::string> {
                                  if (path == "Config/LocalizeXML")
                                    return "<language><English><Start>Start!</Start></English></language>";
                                  return std::nullopt;
                                });
    // Must follow the hook, since the static table is rebuilt from whatever loader is in place at
    // this moment.
    ConfigFileMgr::LoadLocalizeXMLForce();
    engine = testing_ui::MakeEngine();
    ASSERT_NE(engine, nullptr);
  }
  void TearDown() override {
    // The engine goes first, so no label is left when the table changes underneath.
    engine.reset();
    loader.Restore();
    ConfigFileMgr::LoadLocalizeXMLForce();
  }
  // Builds an object with a Text and an i18n and runs one frame, so the caller sees the label
  // after the engine has processed it. The returned Text belongs to the engine and is valid until
  // TearDown.
  engine::Text& Label(const std::string& key, int colorType = -1) {
    engine::GameObject& o = engine->Root().AddChild("Label");
    auto& text = o.AddComponent<engine::Text>();
    auto& label = o.AddComponent<i18n>();
    label.Setup(key, colorType);
    engine->RunFrame();
    return text;
  }
  std::unique_ptr<engine::Engine> engine;
  engine::ScopedHook loader;
};

TEST_F(i18nTest, FillsTheLabelWithTheLanguageFontAndColour) {
  engine::Text& text = Label("Start", 11);
  EXPECT_EQ(text.GetText(), "Start!");
  EXPECT_EQ(text.Font(), i18n::kEnglishFont);
  EXPECT_FLOAT_EQ(text.color.g, 0.5647059f);  // COLOR_BLUE
}

TEST_F(i18nTest, MissingKeyShowsTheKeyAndIsLogged) {
  // Label already triggers the lookup, so the capture has to be open before it.
  wslog::Capture log;
  engine::Text& text = Label("Absent");
  EXPECT_EQ(text.GetText(), "Absent");
  EXPECT_TRUE(log.Contains("content missing Absent"));
  auto* label = text.GetGameObject().GetComponent<i18n>();
  // An empty key is reported with a message of its own, unlike a key the table lacks.
  label->m_tag.clear();
  label->ResetText();
  EXPECT_TRUE(log.Contains("NullOrEmpty"));
}

TEST(i18nFontTest, LanguagesAndTheirFonts) {
  EXPECT_EQ(i18n::FontFor(6), i18n::kChineseFont);
  EXPECT_EQ(i18n::FontFor(40), i18n::kChineseFont);
  EXPECT_EQ(i18n::FontFor(41), i18n::kChineseFont);
  EXPECT_EQ(i18n::FontFor(10), i18n::kEnglishFont);
  // An id without a font gives an empty name, not one of the two fonts as a fallback.
  EXPECT_EQ(i18n::FontFor(1), "");
}

}  // namespace
