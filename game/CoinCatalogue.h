#pragma once
// The coin packages on sale: one file, "Config/Game/CoinCatalogue.json",
// read by the coin shop (what it shows, what a purchase pays) and by the
// store (what it sells, at which price), so the two always agree.
//
//   {"packages": [{"productId": "coins_1", "coins": 240, "price": 0.99}, ...]}

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CoinPackage {
  std::string productId;
  int coins = 0;
  double price = 0.0;  // US dollars
};

class CoinCatalogue {
 public:
  static constexpr const char* kPath = "Config/Game/CoinCatalogue.json";

  // The packages in shop order; faulty entries are logged and left out,
  // nothing at all when the text is not a catalogue.
  [[nodiscard]] static std::vector<CoinPackage> Parse(std::string_view json);
  // Product id -> price, as the store takes them.
  [[nodiscard]] static std::map<std::string, double> StoreProducts(const std::vector<CoinPackage>& packages);
  // 0.99 -> "$0.99".
  [[nodiscard]] static std::string PriceText(double price);
};

}  // namespace game
