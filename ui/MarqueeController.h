#pragma once
// The strip of scrolling notices: the server's notices joined by ten spaces,
// then one of the game's own notices ("Notice1".."Notice7") at random. The
// line enters at the right edge and leaves at the left at constant speed;
// between runs the strip is hidden for the server's marquee interval.

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

class MarqueeController : public engine::Behaviour {
 public:
  struct ServerNotices {
    std::vector<std::string> noticeList;
    float marqueeSpeed = 1.0f;
    int marqueeInterval = 180;  // s
  };
  // The server client's notices; empty when no server client exists.
  static std::function<std::optional<ServerNotices>()> SetNoticeSource(
      std::function<std::optional<ServerNotices>()> source);

  static constexpr float marqueeWidth = 400.0f;
  static constexpr float kFirstDelay = 10.0f;

  engine::GameObject* strip = nullptr;  // the visible lane (shown while running)
  engine::Text* text = nullptr;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void Update() override;
  void JudgeMarquee();

  // The line for the given notices ("" when both lists are empty).
  [[nodiscard]] static std::string BuildLine(const std::vector<std::string>& server,
                                             const std::vector<std::string>& game, std::size_t pick);
  // Seconds of one pass of a line of this width.
  [[nodiscard]] static float PassSeconds(float width, float speed);

  [[nodiscard]] bool Showing() const { return m_showing; }
  [[nodiscard]] const std::vector<std::string>& GameNotices() const { return m_gameNotices; }

 private:
  void Finish(int interval);
  std::vector<std::string> m_gameNotices;
  bool m_showing = false;
  float m_x = 0;
  float m_endX = 0;
  float m_speed = 0;  // units per second
  int m_interval = 180;
  std::mt19937 m_rng{std::random_device{}()};
};
