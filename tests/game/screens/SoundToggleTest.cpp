/*
 * Drives a sound button on a bare game object and checks that the stored switch, the return value
 * of Toggle and the icon sprite change together.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/screens/ScreenSounds.h"
#include "game/screens/SoundToggle.h"
#include "storage/UserDefault.h"

namespace game {
namespace {

TEST(SoundToggleTest, FlipsTheStoredSwitchAndItsIcon) {
  UserDefault::UseStore(nullptr);
  UserDefault::getInstance().DeleteAll();
  engine::GameObject button("SoundButton");
  auto& image = button.AddComponent<engine::Image>();
  auto& toggle = button.AddComponent<SoundToggle>();
  toggle.icon = &image;

  toggle.Refresh();
  EXPECT_EQ(image.Sprite(), toggle.onSprite) << "sound is on until switched off";
  EXPECT_FALSE(toggle.Toggle());
  // The default passed here is the opposite of the expected value, so the check also fails when
  // Toggle has stored nothing under the key.
  EXPECT_FALSE(UserDefault::getInstance().getBoolForKey(ScreenSounds::kSoundKey, true));
  EXPECT_EQ(image.Sprite(), toggle.offSprite);
  EXPECT_TRUE(toggle.Toggle());
  EXPECT_TRUE(UserDefault::getInstance().getBoolForKey(ScreenSounds::kSoundKey, false));
  EXPECT_EQ(image.Sprite(), toggle.onSprite);
  UserDefault::getInstance().DeleteAll();
}

}  // namespace
}  // namespace game
