// Word meanings: lookups by the word as listed, malformed files refused, and
// the shipped file built by tools/meanings with the WordNet licence beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/meanings/WordMeanings.h"

namespace game {
namespace {

// A file that cannot be opened gives empty text and no error here, so it is the checks on the text
// that must catch it.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WordMeaningsTest, FindsAWordAsListedInAnyCase) {
  std::string error;
  const auto m = WordMeanings::Parse(R"({"meanings": {"sea lion": "a large seal", "owl": ""}})", error);
  ASSERT_TRUE(m) << error;
  struct Case {
    const char* word;
    std::optional<std::string> meaning;
  };
  // Lookups ignore case and spaces, so "SEALION" finds "sea lion". "owl" is listed and still has
  // no meaning to show, so it gives the same result as "cat", which is not listed.
  for (const Case& c : {Case{"sea lion", "a large seal"}, Case{"SEALION", "a large seal"}, Case{"Sea Lion", "a large seal"},
                        Case{"owl", std::nullopt}, Case{"cat", std::nullopt}})
    EXPECT_EQ(m->Find(c.word), c.meaning) << c.word;
  // These are broken at different depths: the text itself, the outer type, the type of "meanings"
  // and the type of a single meaning.
  for (const char* bad : {"", "[]", R"({"meanings": []})", R"({"meanings": {"cat": 3}})"}) {
    EXPECT_FALSE(WordMeanings::Parse(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(WordMeaningsTest, TheShippedFileCarriesWordNetsMeaningsAndLicence) {
  const std::string dir = std::string(WS_SOURCE_DIR) + "/resources/Words/";
  std::string error;
  const auto m = WordMeanings::Parse(Read(dir + "meanings.json"), error);
  ASSERT_TRUE(m) << error;
  // A lower bound and not an exact count, so words can be added without a change here.
  EXPECT_GT(m->Size(), 500u);
  EXPECT_EQ(m->Find("aardvark"), "nocturnal burrowing mammal of the grasslands of Africa that feeds on termites");
  const std::string licence = Read(dir + "WORDNET-LICENSE.txt");
  EXPECT_NE(licence.find("WordNet"), std::string::npos);
  EXPECT_NE(licence.find("Princeton"), std::string::npos);
}

}  // namespace
}  // namespace game
