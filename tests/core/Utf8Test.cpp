/*
 * Checks the conversions between UTF-8 and UTF-16, the repair of damaged UTF-8 and the encoding of
 * single code points. Malformed input is never an error in these tests: it becomes U+FFFD, which
 * is EF BF BD in UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utf8.h"

namespace core::utf8 {
namespace {

TEST(Utf8Test, ToUtf16DecodesWellFormedTextAndReplacesEachBadByte) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // Replacement goes by byte, not by sequence: the two bytes of a cut-off character give two
  // marks, and an encoded surrogate gives three.
  const std::vector<Case> cases = {
      {"ascii", "Cat", u"Cat"},
      {"two and three bytes", "é你", u"é你"},
      {"four bytes become a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
      {"truncated at the end", "\xE4\xBD", u"\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"bad lead byte", "\xFF", u"\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16);
  }
}

TEST(Utf8Test, FromUtf16JoinsPairsAndReplacesLoneHalves) {
  struct Case {
    const char* name;
    std::u16string utf16;
    std::string utf8;
  };
  // Lone halves are built from numbers because a literal may not name a surrogate. The "b" stands
  // in a literal of its own, as it would otherwise be read as part of the hex escape before it.
  const std::vector<Case> cases = {
      {"plain", u"word 你好", "word 你好"},
      {"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"lone high half at the end", std::u16string(1, char16_t(0xD83D)), "\xEF\xBF\xBD"},
      {"lone low half", std::u16string{u'a', char16_t(0xDE00), u'b'},
       "a\xEF\xBF\xBD"
       "b"},
      {"high half before a letter", std::u16string{char16_t(0xD83D), u'x'}, "\xEF\xBF\xBDx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FromUtf16(c.utf16), c.utf8);
  }
}

TEST(Utf8Test, SanitizeKeepsGoodTextAndRepairsBadBytes) {
  EXPECT_EQ(Sanitize("Grüße \xEF\xBF\xBD"), "Grüße \xEF\xBF\xBD");  // a real U+FFFD stays one
  EXPECT_EQ(Sanitize("a\xC3"), "a\xEF\xBF\xBD");
  // E4 announces three bytes, but z comes after two; both bytes are replaced and z survives.
  EXPECT_EQ(Sanitize("\xE4\xBDz"), "\xEF\xBF\xBD\xEF\xBF\xBDz");
}

TEST(Utf8Test, AppendWritesReplacementForCodePointsThatAreNotCharacters) {
  std::string out;
  Append(out, 0x41);
  // D800 is a surrogate, and 110000 lies one past the last code point.
  Append(out, 0xD800);
  Append(out, 0x110000);
  EXPECT_EQ(out, "A\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace core::utf8
