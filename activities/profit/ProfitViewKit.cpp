/*
 * Small helpers for the dividend views: formatting figures, opening views and filling texts, with
 * a null check on the controller and on the text.
 */
#include "activities/profit/ProfitViewKit.h"

#include <cstdio>

#include "config/LocalizeUtil.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

namespace profitview {

// Cutting zeros stops at the point, so 100 goes "100.00", "100.", "100" and keeps its own zeros;
// -0.001 rounds to "-0.00" and ends as "0".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

void Open(ENUM_VIEWS id) {
  if (auto* controller = ViewContoller::instance()) controller->CreateView(id);
}

void Set(engine::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

void SetTexts(ViewBinder& bind, std::initializer_list<std::pair<const char*, const char*>> texts) {
  for (const auto& [path, key] : texts) Set(bind.Text(path), LocalizeUtil::GetText(key));
}

}  // namespace profitview
