/*
 * Gives the game typed access to one replaceable SettingsStore behind a single shared instance.
 * Getters fall back to a default when the store yields no value, and setters change the store in
 * memory until SaveAll or SaveIfChanged is called. Open, UseStore and UseMemoryStore swap the
 * store under the same instance, so references to the UserDefault stay valid.
 */
#include "storage/UserDefault.h"

#include "core/Log.h"
#include "engine/settings/SettingsStore.h"

UserDefault::UserDefault() : m_store(std::make_unique<engine::SettingsStore>()) {}

// Defined here because the header only forward-declares SettingsStore, and unique_ptr needs the
// complete type to delete it.
UserDefault::~UserDefault() = default;

UserDefault& UserDefault::getInstance() {
  static UserDefault instance;
  return instance;
}

void UserDefault::Open(const std::filesystem::path& dataDir) {
  UserDefault& self = getInstance();
  // The new store is filled before it replaces the old one. Where the file and the early values
  // share a key, the early value wins.
  auto store = std::make_unique<engine::SettingsStore>(dataDir / kFileName);
  // Values set before the store was opened (early start-up) are kept.
  for (const auto& [key, value] : self.m_store->Values()) store->Set(key, value);
  self.m_store = std::move(store);
  self.SaveIfChanged();
  wslog::Info("[UserDefault] stored settings in ", self.m_store->File().string(), " (", self.m_store->Size(),
              " keys)");
}

void UserDefault::UseMemoryStore() {
  getInstance().m_store = std::make_unique<engine::SettingsStore>();
}

void UserDefault::UseStore(std::unique_ptr<engine::SettingsStore> store) {
  // A null argument becomes an empty memory store, because the getters and setters use m_store
  // without a null check.
  getInstance().m_store = store ? std::move(store) : std::make_unique<engine::SettingsStore>();
}

bool UserDefault::getBoolForKey(const std::string& key) {
  return getBoolForKey(key, false);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
  auto v = m_store->GetInt(key);
  // Any non-zero integer reads as true, so a 2 written by setIntegerForKey also counts.
  return v ? *v != 0 : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key) {
  return getIntegerForKey(key, 0);
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
  return m_store->GetInt(key).value_or(defaultValue);
}

float UserDefault::getFloatForKey(const std::string& key) {
  return getFloatForKey(key, 0.0f);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
  return m_store->GetFloat(key).value_or(defaultValue);
}

double UserDefault::getDoubleForKey(const std::string& key) {
  return getDoubleForKey(key, 0.0);
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
  // Doubles are stored as floats and widened again here: 0.1 comes back as about 0.1000000015. The
  // default is returned at full precision.
  auto v = m_store->GetFloat(key);
  return v ? static_cast<double>(*v) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key) {
  return getStringForKey(key, "");
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
  return m_store->GetString(key).value_or(defaultValue);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  m_store->Set(key, value ? 1 : 0);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  m_store->Set(key, static_cast<std::int32_t>(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
  m_store->Set(key, value);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
  m_store->Set(key, static_cast<float>(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  m_store->Set(key, value);
}

void UserDefault::DeleteKey(const std::string& key) {
  m_store->Erase(key);
}

void UserDefault::DeleteAll() {
  m_store->Clear();
}

// Saves even when nothing has changed, and does not report the outcome to the caller.
void UserDefault::SaveAll() {
  (void)m_store->Save();
}

void UserDefault::SaveIfChanged() {
  if (m_store->Dirty()) (void)m_store->Save();
}

bool UserDefault::HasKey(const std::string& key) const {
  return m_store->Has(key);
}
