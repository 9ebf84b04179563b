// The settings panel in the headless game scene: colour help puts an
// outline and pattern on every found-word bar (the bars before and after the
// switch), varies the pattern from bar to bar, and is stored; large text
// enlarges the letters and word list entries on the board shown, and is stored.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/grid/CharacterGridItem.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "game/grid/CharacterGrid.h"
#include "game/screens/ScreenSounds.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/SoundToggle.h"
#include "game/screens/UIHome.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game {
namespace {

class SettingsPanelTest : public ScreenFixture {
 protected:
  // These switches are static, so they belong to no single scene and would carry over into the
  // next test. They are reset while the engine still exists; the base class then destroys it and
  // clears the stored settings.
  void TearDown() override {
    CharacterGrid::SetColourHelp(false);
    CharacterGrid::SetLargeText(false);
    WordList::SetLargeText(false);
    ScreenFixture::TearDown();
  }
  // One entry per bar, in the order of Highlights. A bar without a pattern child and one whose
  // pattern is inactive both give an empty string.
  static std::vector<std::string> Patterns(const CharacterGrid& grid) {
    std::vector<std::string> out;
    for (engine::GameObject* bar : grid.Highlights()) {
      engine::GameObject* pattern = bar->Find("pattern");
      out.push_back(pattern != nullptr && pattern->ActiveSelf() ? pattern->GetComponent<engine::Image>()->Sprite()
                                                                : "");
    }
    return out;
  }
};

TEST_F(SettingsPanelTest, ColourHelpPatternsEveryBarAndIsStored) {
  SettingsPanel* panel = SettingsPanel::instance;
  ASSERT_NE(panel, nullptr);
  // Texts come back as their own keys, so the checks below compare keys and do not depend on a
  // language. The previous source is put back at the end.
  const auto previous = SettingsPanel::SetTexts([](const std::string& key) { return key; });
  StartGame();
  // A copy, so the placements can be used while the controller goes on handling found words.
  const Board board = *controller().ActiveBoard;
  // Placements 0, 1 and 2 are used below.
  ASSERT_GE(board.wordPlacements.size(), 3u);
  CharacterGrid& grid = *controller().characterGrid;
  // A word found as the grid does it: the controller takes it, the grid draws its bar.
  auto find = [&](const WordPlacement& p) {
    ASSERT_TRUE(controller().OnWordSelected(p.startingPosition, p.EndPosition()).has_value());
    grid.HighlightWord(p.startingPosition, p.EndPosition(), false);
  };
  find(board.wordPlacements[0]);
  ASSERT_EQ(grid.Highlights().size(), 1u);
  EXPECT_EQ(Patterns(grid), std::vector<std::string>{""}) << "off: colour only";

  panel->Show();
  panel->ToggleColourHelp();
  EXPECT_EQ(panel->colourValue->GetText(), "settings_on");
  // The default passed is the opposite of the expected value, so a setting that was never stored
  // fails the check. The later check passes true for the same reason.
  EXPECT_TRUE(UserDefault::getInstance().getBoolForKey(SettingsPanel::kColourHelpKey, false));
  // Starts at 1 because word 0 was found before the switch.
  for (std::size_t i = 1; i < 3; ++i) find(board.wordPlacements[i]);
  const auto patterns = Patterns(grid);
  ASSERT_EQ(patterns.size(), 3u);
  // The pattern number follows the bar's place in the list: 0, 1, 2.
  EXPECT_EQ(patterns[0], "Images/bar_pattern_0") << "a bar found before the switch gets its pattern too";
  EXPECT_EQ(patterns[1], "Images/bar_pattern_1");
  EXPECT_EQ(patterns[2], "Images/bar_pattern_2");

  panel->ToggleColourHelp();
  EXPECT_EQ(Patterns(grid), (std::vector<std::string>{"", "", ""}));
  EXPECT_FALSE(UserDefault::getInstance().getBoolForKey(SettingsPanel::kColourHelpKey, true));
  SettingsPanel::SetTexts(previous);
}

TEST_F(SettingsPanelTest, LargeTextEnlargesTheBoardShownAndIsStored) {
  const auto previous = SettingsPanel::SetTexts([](const std::string& key) { return key; });
  SettingsPanel& panel = *SettingsPanel::instance;
  StartGame();
  CharacterGrid& grid = *controller().characterGrid;
  WordList& list = *controller().wordList;
  ASSERT_FALSE(list.GetWordListItem().empty());
  struct Sizes {
    int letter;
    std::vector<int> fonts;
    std::vector<engine::Vector2> boxes;
  };
  // Reads the live objects each time it is called. The letter in cell (0, 0) stands for the whole
  // board, while every word list entry gives its font size and box.
  auto measure = [&] {
    Sizes s{grid.GetCharacterGridItemByRowCol(0, 0)->characterText->FontSize(), {}, {}};
    for (const auto& e : list.GetWordListItem()) {
      s.fonts.push_back(e.item->wordText->FontSize());
      s.boxes.push_back(e.item->GetGameObject().Transform().Size());
    }
    return s;
  };
  const Sizes normal = measure();
  panel.Show();
  EXPECT_EQ(panel.textSizeValue->GetText(), "settings_text_normal");
  panel.ToggleTextSize();
  EXPECT_EQ(panel.textSizeValue->GetText(), "settings_text_large");
  EXPECT_TRUE(UserDefault::getInstance().getBoolForKey(SettingsPanel::kLargeTextKey, false));
  // No frame runs between the toggle and this measurement, so the new sizes must be in place as
  // soon as ToggleTextSize returns.
  const Sizes large = measure();
  EXPECT_GT(large.letter, normal.letter) << "the letters on the board shown grow at once";
  for (std::size_t i = 0; i < normal.fonts.size(); ++i) {
    EXPECT_GT(large.fonts[i], normal.fonts[i]) << list.GetWordListItem()[i].word;
    EXPECT_GT(large.boxes[i].x, normal.boxes[i].x) << "the entry's box fits its larger text";
    EXPECT_GT(large.boxes[i].y, normal.boxes[i].y);
  }

  panel.ToggleTextSize();
  const Sizes back = measure();
  // Exact equality shows that switching back restores the original sizes. Scaling from the current
  // size each time could drift from them.
  EXPECT_EQ(back.letter, normal.letter);
  EXPECT_EQ(back.fonts, normal.fonts) << "normal again: not compounded";
  EXPECT_EQ(back.boxes[0].y, normal.boxes[0].y);
  EXPECT_FALSE(UserDefault::getInstance().getBoolForKey(SettingsPanel::kLargeTextKey, true));
  SettingsPanel::SetTexts(previous);
}

TEST_F(SettingsPanelTest, SoundSwitchedInTheSettingsShowsOnTheHomeButton) {
  const auto previous = SettingsPanel::SetTexts([](const std::string& key) { return key; });
  SettingsPanel& panel = *SettingsPanel::instance;
  auto* toggle = UIHome::instance->GetGameObject().Find("SoundButton")->GetComponent<SoundToggle>();
  ASSERT_NE(toggle, nullptr);
  panel.Show();
  // Read instead of assumed, so the expectations below hold whichever way the switch starts. If it
  // was on, the panel must now say settings_off and the home button must show offSprite.
  const bool before = ScreenSounds::SoundOn();
  panel.ToggleSound();
  EXPECT_EQ(ScreenSounds::SoundOn(), !before);
  EXPECT_EQ(panel.soundValue->GetText(), before ? "settings_off" : "settings_on");
  // The panel's text is checked at once, but the home button gets one frame to follow.
  Frames(1);
  EXPECT_EQ(toggle->icon->Sprite(), before ? toggle->offSprite : toggle->onSprite);
  // A second toggle returns the sound switch to where it started.
  panel.ToggleSound();
  SettingsPanel::SetTexts(previous);
}

}  // namespace
}  // namespace game
