#pragma once
// A persistent key-value store: per key one 32-bit integer, one 32-bit float
// or one text. Backed by one JSON file in the data folder. Writes are atomic
// (temporary file, fsync, rename), so a crash mid-write leaves the previous
// file intact. A file that cannot be read is logged, renamed aside
// ("<file>.corrupt-<unix time>") and the store starts empty.
//
// Not thread-safe: used from the main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;

  // An in-memory store that never touches the disk.
  SettingsStore();
  // Loads `file` if it exists; Save() writes it back.
  explicit SettingsStore(std::filesystem::path file);
  ~SettingsStore();

  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  [[nodiscard]] bool Has(const std::string& key) const;
  [[nodiscard]] const Value* Find(const std::string& key) const;
  // A value of another type reads as missing, except that a stored integer
  // also reads as a float.
  [[nodiscard]] std::optional<std::int32_t> GetInt(const std::string& key) const;
  [[nodiscard]] std::optional<float> GetFloat(const std::string& key) const;
  [[nodiscard]] std::optional<std::string> GetString(const std::string& key) const;

  void Set(const std::string& key, Value value);
  void Erase(const std::string& key);
  void Clear();

  // Writes the file now if anything changed since the last write. Returns
  // false (and logs) when the file could not be written; the values stay in
  // memory and the next Save() tries again.
  [[nodiscard]] bool Save();
  [[nodiscard]] bool Dirty() const { return m_dirty; }
  [[nodiscard]] const std::filesystem::path& File() const { return m_file; }
  [[nodiscard]] std::size_t Size() const { return m_values.size(); }
  [[nodiscard]] const std::map<std::string, Value>& Values() const { return m_values; }

  // Reads the text of a store file; false with the reason when it is not one.
  // Entries that do not decode are left out of `values` and, when `rejected`
  // is given, handed back as key -> the entry's JSON text.
  [[nodiscard]] static bool Parse(std::string_view text, std::map<std::string, Value>& values,
                                  std::string& problem,
                                  std::map<std::string, std::string>* rejected = nullptr);

 private:
  void Load();
  void MoveAside(const std::string& problem);
  void KeepRejected(const std::map<std::string, std::string>& rejected);

  std::filesystem::path m_file;  // empty: in memory only
  std::map<std::string, Value> m_values;
  bool m_dirty = false;
};

}  // namespace engine
