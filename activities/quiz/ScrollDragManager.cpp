#include "activities/quiz/ScrollDragManager.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"

namespace {

int Wrap(int digit) {
  return ((digit % 10) + 10) % 10;
}

}  // namespace

void ScrollDragManager::Awake() {
  ViewBinder bind(*this, m_missing);
  for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = bind.Text("Digit" + std::to_string(i));
  Layout();
}

void ScrollDragManager::SetNumber(int digit) {
  m_digit = Wrap(digit);
  m_offset = 0.0f;
  Layout();
}

void ScrollDragManager::OnBeginDrag(engine::PointerEventData& e) {
  e.used = true;
}

void ScrollDragManager::OnDrag(engine::PointerEventData& e) {
  // Screen space is y-down: a drag up has a negative delta.
  m_offset -= e.delta.y;
  // Whole steps turn the digit at once, so a long drag rolls through several.
  while (m_offset >= kStep / 2) {
    m_offset -= kStep;
    m_digit = Wrap(m_digit + 1);
  }
  while (m_offset < -kStep / 2) {
    m_offset += kStep;
    m_digit = Wrap(m_digit - 1);
  }
  Layout();
  e.used = true;
}

void ScrollDragManager::OnEndDrag(engine::PointerEventData& e) {
  m_offset = 0.0f;
  Layout();
  e.used = true;
}

void ScrollDragManager::Layout() {
  // Canvas space is y-up: the next digit comes from below as the wheel turns up.
  for (int i = 0; i < 3; ++i) {
    engine::Text* label = labels[static_cast<std::size_t>(i)];
    if (!label) continue;
    const int shift = 1 - i;  // 1 above (previous), 0 middle, -1 below (next)
    label->SetText(std::to_string(Wrap(m_digit - shift)));
    label->GetGameObject().Transform().anchoredPosition = {0, shift * kStep + m_offset};
  }
}
