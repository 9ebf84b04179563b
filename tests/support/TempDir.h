#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes (unless Keep() was called).

#include <filesystem>
#include <string>

namespace wstest {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "ws-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }
  [[nodiscard]] std::string operator/(const std::string& name) const { return (m_path / name).string(); }
  // Leaves the folder in place (to look at after a failure).
  void Keep() { m_keep = true; }

 private:
  std::filesystem::path m_path;
  bool m_keep = false;
};

}  // namespace wstest
