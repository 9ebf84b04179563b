#include "activities/quiz/QuizText.h"

namespace quiztext {

std::string Plain(const std::string& text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 7, "<color=") == 0) {
      const auto close = text.find('>', i);
      if (close == std::string::npos) break;
      i = close + 1;
    } else if (text.compare(i, 8, "</color>") == 0) {
      i += 8;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string HourMinute(const std::string& dateTime) {
  return dateTime.size() < 16 ? std::string() : dateTime.substr(11, 5);
}

std::string OwnNumbers(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i == 5) text += '\n';
    text += "  " + std::to_string(numbers[i]);
  }
  return text;
}

std::string Joined(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) text += (i ? "  " : "") + std::to_string(numbers[i]);
  return text;
}

float Share(int count, int total) {
  if (total <= 0 || count <= 0) return 0.0f;
  const float p = static_cast<float>(count) / static_cast<float>(total);
  return p > 1.0f ? 1.0f : p;
}

}  // namespace quiztext
