#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class Utilities {
 public:
  // Compact JSON text of `data`: objects keep their member order, no spaces
  // or line breaks; floating numbers always carry a decimal point. With
  // addQuoteEscapes every quote the writer adds is written as \" so the text
  // can sit inside another string.
  [[nodiscard]] static std::string ConvertToJsonString(const nlohmann::ordered_json& data,
                                                       bool addQuoteEscapes);
};

}  // namespace game
