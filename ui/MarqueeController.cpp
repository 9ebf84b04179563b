/*
 * Scrolls a line of notices across a strip, one pass at a time. Start collects the game's notices
 * and schedules JudgeMarquee, which builds a line and sets position and speed; Update moves it,
 * and Finish hides the strip and schedules the next JudgeMarquee. The m_showing flag separates the
 * two phases, and the server's notices are asked for anew before each pass.
 */
#include "ui/MarqueeController.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "config/ConfigFileMgr.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/Popup.h"
#include "engine/ui/Text.h"

namespace {
std::function<std::optional<MarqueeController::ServerNotices>()> g_source;
const std::string kGap(10, ' ');

std::string WithoutNewlines(std::string text) {
  std::erase(text, '\n');
  std::erase(text, '\r');
  return text;
}
}  // namespace

std::function<std::optional<MarqueeController::ServerNotices>()> MarqueeController::SetNoticeSource(
    std::function<std::optional<ServerNotices>()> source) {
  // Hands back the previous source, so a caller can put it back later.
  return std::exchange(g_source, std::move(source));
}

std::string MarqueeController::BuildLine(const std::vector<std::string>& server,
                                         const std::vector<std::string>& game, std::size_t pick) {
  std::string line;
  for (std::size_t i = 0; i < server.size(); ++i) {
    if (i > 0) line += kGap;
    line += server[i];
  }
  // The gap is added even when there are no server notices, so a line with only a game notice
  // starts with ten spaces.
  if (!game.empty()) {
    line += kGap;
    // The modulo keeps any pick in range: pick 9 of 7 notices takes index 2.
    line += game[pick % game.size()];
  }
  return WithoutNewlines(line);
}

float MarqueeController::PassSeconds(float width, float speed) {
  // A pass takes 10 s per 400 units of width and never less than 10 s before scaling: 800 gives 20
  // s, 200 still gives 10 s. The speed multiplies the time, so a larger value makes the line
  // slower.
  return std::max(width * 10.0f / marqueeWidth, 10.0f) * speed;
}

void MarqueeController::ReadFields(const engine::TemplateFields& fields) {
  if (fields.Has("strip")) strip = fields.Object("strip");
  if (fields.Has("text")) text = fields.ComponentRef<engine::Text>("text");
}

void MarqueeController::Start() {
  m_gameNotices.clear();
  for (int i = 1; i <= 7; ++i) {
    const std::string key = "Notice" + std::to_string(i);
    if (ConfigFileMgr::HasKey(key)) m_gameNotices.push_back(ConfigFileMgr::GetContentByKey(key));
  }
  // With no source, or one that returns nothing at this moment, no timer is started and the strip
  // stays idle, even if there are game notices.
  if (g_source && g_source()) Invoke(kFirstDelay, [this] { JudgeMarquee(); });
}

void MarqueeController::JudgeMarquee() {
  std::optional<ServerNotices> server = g_source ? g_source() : std::nullopt;
  const std::vector<std::string> empty;
  const std::vector<std::string>& notices = server ? server->noticeList : empty;
  m_interval = server ? std::max(1, server->marqueeInterval) : 180;
  // With nothing to show, or a pass still running, it only tries again after the interval, which
  // is at least 1 s.
  if ((notices.empty() && m_gameNotices.empty()) || m_showing) {
    Invoke(static_cast<float>(m_interval), [this] { JudgeMarquee(); });
    return;
  }
  // The distribution includes both ends, hence size() - 1; the empty case is split off because
  // that would wrap around.
  const std::size_t pick =
      m_gameNotices.empty() ? 0
                            : std::uniform_int_distribution<std::size_t>(0, m_gameNotices.size() - 1)(m_rng);
  const std::string line = BuildLine(notices, m_gameNotices, pick);
  m_showing = true;
  GetGameObject().SetActive(true);
  if (strip) strip->SetActive(true);
  // An estimate of 13 units per byte, used only until the text can be measured.
  float width = static_cast<float>(line.size()) * 13.0f;
  if (text) {
    text->SetText(line);
    const float measured = text->PreferredSize().x;
    if (measured > 0) width = measured;
    text->GetTransform().SetSize({width, text->GetTransform().Size().y});
  }
  const float seconds = PassSeconds(width, server ? server->marqueeSpeed : 1.0f);
  m_x = marqueeWidth;
  // Works out to -width, the point where the line has fully left on the left side.
  m_endX = marqueeWidth - (marqueeWidth + width);
  // The distance is the strip plus the line: a width of 400 at speed 1 covers 800 units in 10 s,
  // so 80 per second. The lower bound prevents a division by zero when the server sends a speed of
  // 0.
  m_speed = (marqueeWidth + width) / std::max(0.01f, seconds);
  if (text) text->GetTransform().anchoredPosition.x = m_x;
}

void MarqueeController::Update() {
  if (!m_showing) return;
  // The strip draws above every screen: it keeps out of an open popup's
  // way (the line runs on unseen meanwhile).
  if (strip) {
    const bool covered = engine::Popup::AnyDisplayed();
    if (strip->ActiveSelf() == covered) strip->SetActive(!covered);
  }
  const float dt = GetClock().DeltaTime();
  m_x -= m_speed * dt;
  // Clamped so that a long frame does not carry the line past its end point.
  if (text) text->GetTransform().anchoredPosition.x = std::max(m_x, m_endX);
  if (m_x <= m_endX) Finish(m_interval);
}

void MarqueeController::Finish(int interval) {
  m_showing = false;
  if (strip) strip->SetActive(false);
  Invoke(static_cast<float>(interval), [this] { JudgeMarquee(); });
}
