/*
 * Creates a uniquely named folder and deletes it on destruction unless told to keep it.
 */
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <stdexcept>

namespace wstest {

TempDir::TempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
  m_path = pattern;
}

TempDir::~TempDir() {
  if (m_keep) return;
  // The error_code overload reports failures without throwing from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

}  // namespace wstest
