// Invitation data from the server's replies, and the QR picture of the
// share link read back with a QR decoder.
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include "activities/share/CreateQRUtil.h"
#include "activities/share/ShareData.h"
#include "net/envelope/ReplyDict.h"

namespace {

// Wraps a bare JSON array in an object, since the parser is given a dictionary, and hands back its
// "list" entry. Both results are dereferenced unchecked, so the argument must be a valid array.
std::vector<wsnet::ReplyValue> ListOf(const std::string& json) {
  static std::vector<wsnet::ReplyDict> keep;  // the values point into their document
  keep.push_back(*wsnet::ReplyDict::Parse(R"({"list":)" + json + "}"));
  return *keep.back().List("list");
}

// ShareData keeps its state in statics, so it is cleared on both sides of a test to keep one
// test's friends or link out of the next.
class ShareDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ShareData::Clear(); }
  void TearDown() override { ShareData::Clear(); }
};

TEST_F(ShareDataTest, FriendsAreReadInOrderAndOnlyTrueOrTheTextTrueCountsAsEffective) {
  int refreshed = 0;
  // The lambda refers to the counter above it. The connection is declared later and so ends first,
  // which means no signal can reach a dead counter.
  engine::ScopedConnection c = ShareData::ViewRefresh.Connect([&] { ++refreshed; });
  ShareData::SetShareData(ListOf(R"([
    {"addTime": "2026-12-20 10:00:00", "nickname": "Ann", "effective": "True"},
    {"addTime": "2026-12-21 10:00:00", "nickname": null, "effective": true},
    {"addTime": "2026-12-22 10:00:00", "effective": "true"},
    {"addTime": "2026-12-23 10:00:00", "nickname": "Bo", "effective": 1},
    {"addTime": "2026-12-24 10:00:00", "nickname": "Cy", "effective": "False"}])"));
  const auto& friends = ShareData::GetShareData();
  ASSERT_EQ(friends.size(), 5u);
  EXPECT_EQ(friends[0].nickName, "Ann");
  // A null nickname and a missing one both read as an empty string.
  EXPECT_EQ(friends[1].nickName, "");
  EXPECT_EQ(friends[2].nickName, "");
  // The text "True" and the JSON value true count. Lower-case "true", the number 1 and "False" do
  // not, so two of the five friends are effective.
  const char* expected[] = {"是", "是", "否", "否", "否"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(friends[i].effective, expected[i]) << i;
  EXPECT_EQ(ShareData::GetEffectiveNum(), 2);
  // One signal for the whole list of five, not one per friend. It is checked before the list is
  // replaced below.
  EXPECT_EQ(refreshed, 1);
  ShareData::SetShareData(ListOf("[]"));  // replaced as a whole
  EXPECT_EQ(ShareData::GetEffectiveNum(), 0);
}

TEST_F(ShareDataTest, TheShareLinkReachesTheQrServiceWithItsAmpersandsEscaped) {
  ShareData::SetInviteData("K7Q2", "", "https://play.example/join?code=K7Q2&from=share&x=1");
  // Both ampersands become %26, while the colon, slashes, question mark and equals signs stay as
  // they are.
  EXPECT_EQ(ShareData::EscapedShareLink(), "https://play.example/join?code=K7Q2%26from=share%26x=1");
}

TEST(CreateQRUtilTest, TheRasterizedQrCodeDecodesToTheShareLink) {
  const std::string link = "https://play.example/join?code=K7Q2&from=share";
  const auto qr = CreateQRUtil::Encode(link);
  ASSERT_TRUE(qr);
  // Margin 0 draws the code right up to the picture's edge, and 2 leaves a border of its own.
  for (int margin : {0, 2}) {
    SCOPED_TRACE(margin);
    const int side = 256;
    const auto rgba = CreateQRUtil::Rasterize(*qr, margin, side, side);
    // The decoder reads grey levels; a quiet zone round the picture lets it find a code drawn edge to edge.
    const int pad = 16, full = side + 2 * pad;
    // Starts all white, so what the loop leaves untouched is the quiet zone. With side 256 the
    // full width is 288, and picture pixel (0, 0) lands at index 16 * 288 + 16 = 4624. One channel
    // of the four per pixel serves as the grey level.
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(full * full), 255);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        grey[static_cast<std::size_t>((y + pad) * full + x + pad)] =
            rgba[static_cast<std::size_t>((y * side + x) * 4)];
    const auto result = ZXing::ReadBarcode({grey.data(), full, full, ZXing::ImageFormat::Lum},
                                           ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    ASSERT_TRUE(result.isValid());
    // The decoder returns wide text, so the link is widened character by character, which is exact
    // for ASCII.
    EXPECT_EQ(result.text(), std::wstring(link.begin(), link.end()));
  }
  // Empty text yields no code at all, not a code that holds nothing.
  EXPECT_FALSE(CreateQRUtil::Encode(""));
}

}  // namespace
