// The share view on a real headless SDL engine: its QR code and the share
// poster, a PNG drawn from the poster panel alone, both read back with a QR
// decoder.
#include <SDL.h>
#include <SDL_image.h>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "activities/share/CreateQRUtil.h"
#include "activities/share/ShareData.h"
#include "activities/share/ShareViews.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/net/support/FakeClient.h"
#include "ui/ViewContoller.h"

namespace {

// A fresh folder under the test's temporary folder, removed afterwards.
struct Folder {
  // mkdtemp replaces the X's in place, so it needs a writable string. If it fails, path stays
  // empty.
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "share-poster-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor. An empty
  // path means no folder was made, so there is nothing to remove.
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  [[nodiscard]] const std::filesystem::path& Path() const { return path; }
  std::filesystem::path path;
};

// The text of the QR code in a PNG, or empty.
std::string DecodePng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return "";
  // Converting to one known 32-bit layout lets the shifts below hold whatever pixel format the PNG
  // loaded as. The loaded surface is freed before the result is checked, so both outcomes release
  // it.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return "";
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(argb->w * argb->h));
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x) {
      // The pitch is in bytes and may include padding, so a row's start comes from pitch / 4 and
      // not from the width.
      const auto px = static_cast<const std::uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
      // The weights add up to 100, so white stays (7650 + 15045 + 2805) / 100 = 255, and pure red
      // becomes 76. Alpha is ignored.
      grey[static_cast<std::size_t>(y * argb->w + x)] = static_cast<std::uint8_t>(
          (((px >> 16) & 255) * 30 + ((px >> 8) & 255) * 59 + (px & 255) * 11) / 100);
    }
  const auto result = ZXing::ReadBarcode({grey.data(), argb->w, argb->h, ZXing::ImageFormat::Lum},
                                         ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
  SDL_FreeSurface(argb);
  if (!result.isValid()) return "";
  // Narrowing character by character is exact for ASCII, which the test's link is.
  const std::wstring text = result.text();
  return std::string(text.begin(), text.end());
}

// Fixture with a real engine, a logged-in fake client and a link already set. The folder is
// declared before the engine and so outlives it, and TearDown releases the rest in an explicit
// order.
class SharePosterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";
    std::string error;
    engine = engine::Engine::Create(config, error);
    ASSERT_TRUE(engine) << error;
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");  // the text tables whatever the working folder
    LocalizeUtil::Reload();
    net = std::make_unique<wsnet::test::FakeClient>();
    net->LogIn(wsnet::test::LoginReply(12345, 5));
    ViewContoller::SetEntryCheck([] { return true; });
    ViewContoller::BuildCanvas(engine->Root());
    engine->RunFrame();
    ShareViews::RegisterBuilders();
    // The view writes its poster into this folder, which is deleted along with the fixture.
    ShareViews::dataFolder = folder.Path().string();
    qr = std::make_unique<CreateQRUtil>(*engine);
    // The link must be in place before a test creates the view, because the view's address and
    // code are checked straight after creation.
    ShareData::SetInviteData("K7Q2ABCD", "", link);
  }
  void TearDown() override {
    ShareData::Clear();
    // It was built on a reference to the engine, so it goes first.
    qr.reset();
    engine.reset();
    net.reset();
  }

  const std::string link = "https://play.example/join?code=K7Q2ABCD&from=share";
  Folder folder;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<wsnet::test::FakeClient> net;
  std::unique_ptr<CreateQRUtil> qr;
};

TEST_F(SharePosterTest, TheQrCodeAndThePosterEncodeTheShareLink) {
  auto* view = ViewContoller::instance()->CreateView(ENUM_VIEWS::ShareQRView)->GetComponent<UIShareQRView>();
  ASSERT_NE(view, nullptr);
  // The view holds the escaped form of the link, yet the code on the screen must decode to the
  // plain one, with its ampersand.
  EXPECT_EQ(view->_QrUrl, "https://play.example/join?code=K7Q2ABCD%26from=share");
  EXPECT_TRUE(view->PanelQR->ActiveSelf());
  EXPECT_TRUE(view->_qrSmaller->HasTexture());
  const std::string shot = (folder.Path() / "screen.png").string();
  ASSERT_TRUE(engine->Screenshot(shot));
  EXPECT_EQ(DecodePng(shot), link);

  view->ShareViewCallBack(UIShareQRView::EnumQRType::Wechat_view);
  // Fatal, so a poster that was never written is reported as such and not as an unreadable code.
  ASSERT_TRUE(std::filesystem::exists(view->CaptureImagePath()));
  EXPECT_EQ(view->CaptureImagePath(), (folder.Path() / "ImageWechatShareTex.png").string());
  EXPECT_EQ(DecodePng(view->CaptureImagePath()), link);
  EXPECT_FALSE(view->PanelCapture->ActiveSelf()) << "the poster is drawn off-screen only";

  // The link panel; choosing it again changes nothing.
  view->ShareViewCallBack(UIShareQRView::EnumQRType::Link_view);
  EXPECT_TRUE(view->PanelLink->ActiveSelf());
  // A search and not a comparison, because the link may sit inside a longer message.
  EXPECT_NE(view->content.find(link), std::string::npos);
  // The panel is hidden by hand to make a repeat visible: if choosing the link again ran the
  // switch once more, the panel would be active.
  view->PanelLink->SetActive(false);
  view->ShareViewCallBack(UIShareQRView::EnumQRType::Link_view);
  EXPECT_FALSE(view->PanelLink->ActiveSelf());
}

}  // namespace
