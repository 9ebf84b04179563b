// The font the game draws Chinese texts with holds a glyph for every
// character of the Chinese text tables (a missing one would show a box).
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/resources/Resources.h"

namespace {

// The code points of a UTF-8 text from U+0080 on.
std::set<char32_t> WideCodePoints(const std::string& text) {
  std::set<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (length > 1 && i + length <= text.size()) {
      char32_t cp = b & (0xFF >> (length + 1));
      for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      out.insert(cp);
    }
    i += length;
  }
  return out;
}

TEST(CjkFontTest, EveryCharacterOfTheChineseTablesHasAGlyph) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  const engine::Resources resources(WS_SOURCE_DIR "/resources");
  const std::string file = resources.CjkFontFile();
  TTF_Font* font = TTF_OpenFont(file.c_str(), 24);
  ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
  std::set<char32_t> used;
  for (const char* table : {"/resources/LocalizeZH.xml", "/resources/Config/LocalizeXML.xml"}) {
    std::ifstream in(std::string(WS_SOURCE_DIR) + table);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty()) << table;
    const auto points = WideCodePoints(text.str());
    used.insert(points.begin(), points.end());
  }
  EXPECT_GT(used.size(), 300u) << "the tables hold Chinese texts";
  std::string missing;
  for (char32_t cp : used)
    if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) == 0) missing += " U+" + std::to_string(cp);
  EXPECT_TRUE(missing.empty()) << "no glyph in " << file << " for" << missing;
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace
