#pragma once
// Texts the quiz panels compose from the data: plain helpers a test checks
// without any view.

#include <string>
#include <vector>

namespace quiztext {

// The text with its colour tags ("<color=#ffffff>", "</color>") removed.
[[nodiscard]] std::string Plain(const std::string& text);
// "20:05" from "yyyy-MM-dd HH:mm:ss"; empty when the text is shorter.
[[nodiscard]] std::string HourMinute(const std::string& dateTime);
// Each number after two spaces, with a line break after the fifth of more than five.
[[nodiscard]] std::string OwnNumbers(const std::vector<int>& numbers);
// Numbers joined by two spaces.
[[nodiscard]] std::string Joined(const std::vector<int>& numbers);
// A bar's share of all submissions: 0 when there are none, at most 1.
[[nodiscard]] float Share(int count, int total);

}  // namespace quiztext
