#pragma once
// A simulated store that confirms every purchase of a known product on the
// next frame.

#include <map>
#include <string>
#include <vector>

#include "ads/IStoreSdk.h"

class StandinStore final : public IStoreSdk {
 public:
  explicit StandinStore(std::map<std::string, double> products, bool initialized = true);

  void SetListener(Listener listener) override { m_listener = std::move(listener); }
  [[nodiscard]] bool IsInitialized() const override { return m_initialized; }
  [[nodiscard]] bool HasProduct(const std::string& productName) const override;
  void Purchase(const std::string& productName) override;
  // Delivers the confirmations of the purchases started so far.
  void Update();

 private:
  std::map<std::string, double> m_products;
  bool m_initialized;
  Listener m_listener;
  std::vector<std::string> m_pending;
};
