#pragma once
// The dividend views, each laid out by its template under Prefabs/: the
// overview (view 25), compounding (26), the information pages (27, 28, 34,
// 36), the share text (29), the dragon ranking (30), what was gained (31),
// the cash-out (32), the bonus wheels (33) and the close confirmation (41).

#include <functional>
#include <string>
#include <utility>

class ProfitViews {
 public:
  // Registers the views' components for the templates and their ids with the view controller.
  static void RegisterBuilders();
  // The player's share link and invite code for the share text; set by the app's wiring.
  using ShareSource = std::function<std::pair<std::string, std::string>()>;
  static ShareSource SetShareSource(ShareSource source) { return std::exchange(s_share, std::move(source)); }
  [[nodiscard]] static std::pair<std::string, std::string> Share() {
    return s_share ? s_share() : std::pair<std::string, std::string>{};
  }

 private:
  static inline ShareSource s_share;
};
