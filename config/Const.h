#pragma once
// Shared constants of the localisation layer.

#include <string_view>

struct Const {
  enum class language { Chinese = 6, English = 10 };
  static constexpr std::string_view LanguageStr = "Language";
};
