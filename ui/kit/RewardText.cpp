/*
 * Formats reward amounts as text and turns colour and size markup into label properties. The money
 * helpers all end in TwoDecimals, with points divided by 10000 first. SetMarkupText runs the
 * markup path: ParseMarkup strips the tags, using ParseColor for colours, and the values found go
 * to the label.
 */
#include "ui/kit/RewardText.h"

#include <cmath>
#include <cstdio>

#include "config/LocalizeUtil.h"
#include "engine/ui/Text.h"

namespace rewardtext {

std::string TwoDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

std::string Money(long long points) {
  // The formatting rounds rather than truncates, so 19999 points give "2.00".
  return TwoDecimals(static_cast<double>(points) / 10000.0);
}

std::string Cash(double money) {
  const std::string amount = TwoDecimals(money);
  const std::string format = LocalizeUtil::GetText("rmb_yuan");
  if (format.find("{0}") != std::string::npos) return LocalizeUtil::Format(format, {amount});
  if (format.empty()) return amount;
  return amount + " " + format;
}

std::string CashOfPoints(long long points) {
  return Cash(static_cast<double>(points) / 10000.0);
}

std::optional<engine::Color> ParseColor(const std::string& hex) {
  if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
  if (hex[0] != '#') return std::nullopt;
  unsigned values[4] = {0, 0, 0, 255};
  // Each step reads the two digits after hex[i], which skips the '#'. "#FF8000" gives 255, 128, 0,
  // and alpha stays 255.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    unsigned v = 0;
    for (std::size_t j = 1; j <= 2; ++j) {
      const char c = hex[i + j];
      v <<= 4;
      if (c >= '0' && c <= '9') {
        v |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        v |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        v |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    values[i / 2] = v;
  }
  return engine::Color{values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f};
}

Markup ParseMarkup(const std::string& text) {
  Markup out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '<') {
      const auto close = text.find('>', pos);
      if (close != std::string::npos) {
        const std::string tag = text.substr(pos + 1, close - pos - 1);
        bool known = true;
        if (tag.rfind("color=", 0) == 0) {
          // A malformed colour leaves this unset, so a later valid tag can still supply it; the
          // bad tag is stripped anyway.
          if (!out.color) out.color = ParseColor(tag.substr(6));
        } else if (tag.rfind("size=", 0) == 0) {
          const std::string digits = tag.substr(5);
          // At most three digits pass, so stoi can neither throw nor overflow.
          if (!out.size && !digits.empty() && digits.size() < 4 &&
              digits.find_first_not_of("0123456789") == std::string::npos)
            out.size = std::stoi(digits);
        } else if (tag != "/color" && tag != "/size") {
          known = false;
        }
        if (known) {
          pos = close + 1;
          continue;
        }
      }
    }
    // Unknown tags and an unclosed '<' stay as literal text, one character at a time, so a known
    // tag further on is still found.
    out.text += text[pos++];
  }
  return out;
}

void SetMarkupText(engine::Text& label, const std::string& text) {
  const Markup m = ParseMarkup(text);
  label.SetText(m.text);
  if (m.color) label.color = *m.color;
  // A size of 0 is ignored and the label keeps its own.
  if (m.size && *m.size > 0) label.SetFontSize(*m.size);
}

}  // namespace rewardtext
