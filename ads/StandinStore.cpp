/*
 * Checks a purchase at once, refusing it through purchaseFailed, and queues an accepted one until
 * Update confirms it with its listed price.
 */
#include "ads/StandinStore.h"

StandinStore::StandinStore(std::map<std::string, double> products, bool initialized)
    : m_products(std::move(products)), m_initialized(initialized) {}

bool StandinStore::HasProduct(const std::string& productName) const {
  return m_products.count(productName) > 0;
}

void StandinStore::Purchase(const std::string& productName) {
  if (!m_initialized) {
    if (m_listener.purchaseFailed) m_listener.purchaseFailed(productName, Failure::NotInitialized);
    return;
  }
  if (!HasProduct(productName)) {
    if (m_listener.purchaseFailed) m_listener.purchaseFailed(productName, Failure::ProductNotFound);
    return;
  }
  m_pending.push_back(productName);
}

void StandinStore::Update() {
  std::vector<std::string> done;
  // The queue is emptied before any callback runs, so a purchase started inside purchaseCompleted
  // waits for the next Update instead of changing the list being walked.
  done.swap(m_pending);
  for (const std::string& name : done) {
    if (m_listener.purchaseCompleted) m_listener.purchaseCompleted(name, m_products[name]);
  }
}
