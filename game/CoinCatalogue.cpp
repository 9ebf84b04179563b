/*
 * Parse turns the catalogue text into checked packages, and StoreProducts reduces these to the id
 * and price pairs for the store. One faulty entry costs just itself, while a wrong outer shape
 * gives an empty list.
 */
#include "game/CoinCatalogue.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/Log.h"

namespace game {

std::vector<CoinPackage> CoinCatalogue::Parse(std::string_view json) {
  std::vector<CoinPackage> packages;
  // The last argument turns exceptions off; broken JSON comes back as a discarded value instead.
  const auto root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("packages") ||
      !root["packages"].is_array()) {
    wslog::Error(
        "[CoinCatalogue] The coin catalogue is not a {\"packages\": [...]} object; nothing on sale.");
    return packages;
  }
  for (const auto& entry : root["packages"]) {
    CoinPackage p;
    // The types are tested first because get throws on a mismatch.
    const bool ok = entry.is_object() && entry.contains("productId") && entry["productId"].is_string() &&
                    entry.contains("coins") && entry["coins"].is_number_integer() &&
                    entry.contains("price") && entry["price"].is_number();
    if (ok) {
      p.productId = entry["productId"].get<std::string>();
      // Read as 64 bits so that the range test sees the full number; cut to 32 bits, 4294967536
      // would pass as 240.
      const auto coins = entry["coins"].get<std::int64_t>();
      p.price = entry["price"].get<double>();
      p.coins = coins > 0 && coins <= 1'000'000 ? static_cast<int>(coins) : 0;
    }
    bool duplicate = false;
    // Compared with accepted packages only, so the first valid entry for an id wins.
    for (const auto& q : packages) duplicate |= q.productId == p.productId;
    if (!ok || p.productId.empty() || p.coins <= 0 || !(p.price > 0.0) || !std::isfinite(p.price) ||
        duplicate) {
      wslog::Warning("[CoinCatalogue] Coin package left out: ", entry.dump());
      continue;
    }
    packages.push_back(std::move(p));
  }
  return packages;
}

std::map<std::string, double> CoinCatalogue::StoreProducts(const std::vector<CoinPackage>& packages) {
  std::map<std::string, double> products;
  for (const auto& p : packages) products[p.productId] = p.price;
  return products;
}

std::string CoinCatalogue::PriceText(double price) {
  char text[32];
  std::snprintf(text, sizeof text, "$%.2f", price);
  return text;
}

}  // namespace game
