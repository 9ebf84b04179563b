#pragma once
// Lays out the home screen for the canvas it has. Portrait keeps the column
// of the template as it stands. Landscape (a home wider than tall, see
// ScreenFit's "landscapeHeight") puts the logo, the daily card and the
// red-packet panel on the left half and the mode, the difficulty, the tip
// and PLAY with the coin wheel beside it on the right half, below the row of
// round buttons at the top-left. Objects another part of the game adds
// later (the red-packet panel, the coin wheel) are placed once they appear;
// each object goes back to where it was put when the screen turns portrait.
// Template fields (object paths under the home screen): "logo", "dailyCard",
// "modePanel", "difficultyPanel", "hint", "startButton", "redPacket",
// "coinWheel".

#include <array>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class HomeLayout : public engine::Behaviour {
 public:
  enum Slot {
    kLogo,
    kDailyCard,
    kModePanel,
    kDifficultyPanel,
    kHint,
    kStartButton,
    kRedPacket,
    kCoinWheel,
    kSlots
  };

  static constexpr float kTopRow = 120.0f;  // below the round buttons at the top-left
  static constexpr float kMargin = 24.0f;
  // The logo's letter tiles inside the 720 x 1280 column they were laid out in.
  static constexpr engine::Rect kLogoContent{47.0f, 140.0f, 626.0f, 228.0f};

  struct Place {
    engine::Vector2 centre;  // from the home's top-left, y down
    float scale = 1.0f;
  };
  struct Layout {
    std::array<Place, kSlots> places;
    engine::Rect left, right;  // the two halves, from the home's top-left
  };
  // Where each slot goes on a landscape home of that size; `sizes` are the
  // slots' own (unscaled) sizes, `present` those shown (the daily card, the
  // red-packet panel and the coin wheel take room only then).
  [[nodiscard]] static Layout For(engine::Vector2 home, const std::array<engine::Vector2, kSlots>& sizes,
                                  const std::array<bool, kSlots>& present);

  void Apply();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override { Apply(); }
  void Update() override { Apply(); }

 private:
  struct Entry {
    std::string path;
    engine::GameObject* object = nullptr;
    // Where the template or its maker put it.
    engine::Vector2 anchorMin, anchorMax, pivot, position, size, scale;
    bool placed = false;  // moved for landscape
  };
  void Find(Entry& entry);
  void Restore(Entry& entry);
  std::array<Entry, kSlots> m_entries;
  // What the last landscape layout was worked out for.
  engine::Vector2 m_appliedHome{-1, -1};
  std::array<bool, kSlots> m_appliedPresent{};
};

}  // namespace game
