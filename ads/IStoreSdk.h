/*
 * Purchase returns nothing, so its outcome reaches the caller only through the Listener:
 * purchaseCompleted with the price, or purchaseFailed with the reason. The listener therefore has
 * to be set before the first purchase.
 */
#pragma once
// The store as the facade uses it: purchases by product name.

#include <functional>
#include <string>

class IStoreSdk {
 public:
  enum class Failure { ProductNotFound, NotInitialized, Cancelled };
  struct Listener {
    std::function<void(const std::string& productName, double price)> purchaseCompleted;
    std::function<void(const std::string& productName, Failure failure)> purchaseFailed;
  };

  virtual ~IStoreSdk() = default;
  virtual void SetListener(Listener listener) = 0;
  [[nodiscard]] virtual bool IsInitialized() const = 0;
  [[nodiscard]] virtual bool HasProduct(const std::string& productName) const = 0;
  virtual void Purchase(const std::string& productName) = 0;
};
