#pragma once
// Counts a label up to a new amount when points arrive: the number eases
// from `from` to `to` in `seconds`, each frame written through `format`,
// and ends on `to` exactly.
//
//   CountUp::Start(*labScore, 0, 500, 0.8f, [](long long n) { return "+" + std::to_string(n); });

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

class CountUp : public engine::Behaviour {
 public:
  using Format = std::function<std::string(long long)>;
  // On the label's object (replacing a count still running there).
  static CountUp& Start(engine::Text& label, long long from, long long to, float seconds, Format format);

  [[nodiscard]] bool Done() const { return m_done; }
  void Update() override;

 private:
  void Show(long long value);

  engine::Text* m_label = nullptr;
  long long m_from = 0;
  long long m_to = 0;
  float m_seconds = 0.0f;
  float m_elapsed = 0.0f;
  bool m_done = true;
  Format m_format;
};
