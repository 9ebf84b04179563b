/*
 * Moves the home screen's objects into two halves in landscape and puts them back in portrait.
 * Apply runs on waking and every frame: it looks the objects up, saves where a new one stood, then
 * either restores them or asks For for places. For is pure arithmetic that scales each item to its
 * half's width and lets Stack shrink and centre the column. The saved placement in each Entry is
 * what both paths rely on.
 */
#include "game/screens/HomeLayout.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"

namespace game {

namespace {

constexpr float kGap = 16.0f;
constexpr float kShadow = 40.0f;            // the red-packet panel's shadow reaches past its face
constexpr float kWheelLabelWidth = 160.0f;  // the coin wheel's label is wider than its disc
constexpr float kWheelLabelBelow = 30.0f;   // and hangs below it
constexpr float kRowGap = 24.0f;            // between the coin wheel and PLAY
// The column the logo's tiles were laid out in.
constexpr engine::Vector2 kLogoColumn{720.0f, 1280.0f};

// The order must match the Slot enum, because ReadFields pairs names and entries by index.
constexpr const char* kFieldNames[HomeLayout::kSlots] = {
    "logo", "dailyCard", "modePanel", "difficultyPanel", "hint", "startButton", "redPacket", "coinWheel"};

// Stacks the heights from the top of `column`, centred in it, shrunk
// together when they do not fit; gives each one's centre y and scale.
void Stack(const engine::Rect& column, const std::vector<float>& heights, const std::vector<float>& gaps,
           std::vector<float>& centres, float& shrink) {
  // Only heights shrink; gaps keep their size. For a column at y 120 of height 166, heights 200
  // and 100 and a gap of 16, shrink is 150 / 300 = 0.5 and the centres are 170 and 261.
  float total = 0.0f, gapTotal = 0.0f;
  for (float h : heights) total += h;
  for (float g : gaps) gapTotal += g;
  shrink = total > 0.0f ? std::min(1.0f, std::max(0.0f, column.height - gapTotal) / total) : 1.0f;
  float y = column.y + std::max(0.0f, (column.height - total * shrink - gapTotal) * 0.5f);
  centres.clear();
  for (std::size_t i = 0; i < heights.size(); ++i) {
    centres.push_back(y + heights[i] * shrink * 0.5f);
    y += heights[i] * shrink + (i < gaps.size() ? gaps[i] : 0.0f);
  }
}

}  // namespace

HomeLayout::Layout HomeLayout::For(engine::Vector2 home, const std::array<engine::Vector2, kSlots>& sizes,
                                   const std::array<bool, kSlots>& present) {
  Layout l;
  const float m = kMargin;
  // One margin is left at each side and one between the halves: a width of 1280 gives 604 each,
  // from 24 to 628 and from 652 to 1256.
  const float half = std::max(0.0f, home.x * 0.5f - 1.5f * m);
  const float height = std::max(0.0f, home.y - kTopRow - m);
  l.left = {m, kTopRow, half, height};
  l.right = {home.x * 0.5f + 0.5f * m, kTopRow, half, height};
  auto widthScale = [](float available, float width) {
    return width > 0.0f ? std::min(1.0f, available / width) : 1.0f;
  };

  // Left: the logo, then the daily card and the red-packet panel when shown.
  {
    std::vector<Slot> slots{kLogo};
    if (present[kDailyCard]) slots.push_back(kDailyCard);
    if (present[kRedPacket]) slots.push_back(kRedPacket);
    std::vector<float> scales, heights, gaps, centres;
    for (Slot s : slots) {
      const float shadow = s == kRedPacket ? kShadow : 0.0f;
      scales.push_back(widthScale(l.left.width, sizes[s].x + shadow));
      // This height already includes the width scale, so the final scale is that one times Stack's
      // shrink.
      heights.push_back((sizes[s].y + shadow) * scales.back());
    }
    // The logo is always in slots, so the size is at least 1 and the subtraction cannot wrap.
    gaps.assign(slots.size() - 1, kGap);
    float shrink = 1.0f;
    Stack(l.left, heights, gaps, centres, shrink);
    for (std::size_t i = 0; i < slots.size(); ++i)
      l.places[slots[i]] = {{l.left.Center().x, centres[i]}, scales[i] * shrink};
  }

  // Right: mode, difficulty, the tip, and the row of the coin wheel and PLAY.
  {
    const bool wheel = present[kCoinWheel];
    const float wheelWidth = std::max(sizes[kCoinWheel].x, kWheelLabelWidth);
    const float rowWidth = sizes[kStartButton].x + (wheel ? wheelWidth + kRowGap : 0.0f);
    // Wheel and PLAY share one centre line, so the label's overhang is counted above as well as
    // below: a wheel 120 tall needs 180.
    const float rowHeight =
        std::max(sizes[kStartButton].y, wheel ? sizes[kCoinWheel].y + 2.0f * kWheelLabelBelow : 0.0f);
    // One scale serves both panels and the row, keeping their proportions. The tip is left out
    // here and gets its own width limit below.
    const float scale =
        widthScale(l.right.width, std::max({sizes[kModePanel].x, sizes[kDifficultyPanel].x, rowWidth}));
    std::vector<float> heights{sizes[kModePanel].y * scale, sizes[kDifficultyPanel].y * scale,
                               sizes[kHint].y * scale, rowHeight * scale};
    std::vector<float> gaps{12.0f, 8.0f, 8.0f};
    std::vector<float> centres;
    float shrink = 1.0f;
    Stack(l.right, heights, gaps, centres, shrink);
    const float k = scale * shrink;
    const float cx = l.right.Center().x;
    l.places[kModePanel] = {{cx, centres[0]}, k};
    l.places[kDifficultyPanel] = {{cx, centres[1]}, k};
    l.places[kHint] = {{cx, centres[2]}, std::min(k, widthScale(l.right.width, sizes[kHint].x))};
    // The wheel sits at the row's left end and PLAY at its right. With PLAY 300 wide, a wheel of
    // 120 (counted as 160), k = 1 and cx = 954, the row is 484 wide from 712; PLAY centres on 1046
    // and the wheel on 792. Without a wheel PLAY is centred alone.
    const float rowLeft = cx - rowWidth * k * 0.5f;
    l.places[kStartButton] = {{rowLeft + (rowWidth - sizes[kStartButton].x * 0.5f) * k, centres[3]}, k};
    l.places[kCoinWheel] = {{rowLeft + wheelWidth * 0.5f * k, centres[3]}, k};
  }
  return l;
}

void HomeLayout::ReadFields(const engine::TemplateFields& fields) {
  for (int i = 0; i < kSlots; ++i) m_entries[i].path = fields.String(kFieldNames[i]);
}

void HomeLayout::Find(Entry& entry) {
  engine::GameObject* object = entry.path.empty() ? nullptr : GetGameObject().Find(entry.path);
  // An object already known must not be saved again: once moved, its landscape placement would
  // overwrite the original one.
  if (object == entry.object) return;
  entry.object = object;
  entry.placed = false;
  if (object == nullptr) return;
  const auto& t = object->Transform();
  entry.anchorMin = t.anchorMin;
  entry.anchorMax = t.anchorMax;
  entry.pivot = t.pivot;
  entry.position = t.anchoredPosition;
  entry.size = t.sizeDelta;
  entry.scale = t.localScale;
}

void HomeLayout::Restore(Entry& entry) {
  // Acts only on objects that landscape moved, so in portrait the per-frame call leaves later
  // changes by others alone.
  if (entry.object == nullptr || !entry.placed) return;
  auto& t = entry.object->Transform();
  t.anchorMin = entry.anchorMin;
  t.anchorMax = entry.anchorMax;
  t.pivot = entry.pivot;
  t.anchoredPosition = entry.position;
  t.sizeDelta = entry.size;
  t.localScale = entry.scale;
  entry.placed = false;
}

void HomeLayout::Apply() {
  for (Entry& entry : m_entries) Find(entry);
  const engine::Vector2 home = GetGameObject().Transform().Size();
  if (home.x <= home.y) {
    for (Entry& entry : m_entries) Restore(entry);
    return;
  }
  std::array<engine::Vector2, kSlots> sizes{};
  std::array<bool, kSlots> present{};
  for (int i = 0; i < kSlots; ++i) {
    const Entry& e = m_entries[i];
    // Uses the saved size, not the current one, so repeated layouts do not build on each other.
    sizes[i] = e.size;
    present[i] = e.object != nullptr && e.object->ActiveSelf();
  }
  // This runs every frame, so it stops here when nothing changed. An object that has just
  // appeared, or was restored in portrait, has placed unset and forces a new layout.
  bool placed = true;
  for (const Entry& e : m_entries) placed = placed && (e.object == nullptr || e.placed);
  if (placed && home.x == m_appliedHome.x && home.y == m_appliedHome.y && present == m_appliedPresent) return;
  m_appliedHome = home;
  m_appliedPresent = present;
  // The logo is measured by its tiles, not by the much larger column that holds them.
  sizes[kLogo] = {kLogoContent.width, kLogoContent.height};
  const Layout l = For(home, sizes, present);
  for (int i = 0; i < kSlots; ++i) {
    Entry& e = m_entries[i];
    if (e.object == nullptr) continue;
    const Place& p = l.places[i];
    auto& t = e.object->Transform();
    t.anchorMin = t.anchorMax = {0.0f, 1.0f};
    if (i == kLogo) {
      // The tiles keep their places in their column; the column moves so
      // that they are centred on the slot.
      t.pivot = {0.0f, 1.0f};
      t.sizeDelta = kLogoColumn;
      const engine::Vector2 content = kLogoContent.Center();
      // The tiles' centre is (360, 254) in the column. At scale 0.5 and slot centre (326, 250) the
      // column goes to (146, -123), which brings the tiles' centre onto the slot.
      t.anchoredPosition = {p.centre.x - content.x * p.scale, -(p.centre.y - content.y * p.scale)};
    } else {
      t.pivot = {0.5f, 0.5f};
      t.sizeDelta = e.size;
      t.anchoredPosition = {p.centre.x, -p.centre.y};
    }
    t.localScale = {p.scale, p.scale};
    e.placed = true;
  }
}

}  // namespace game
