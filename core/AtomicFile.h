#pragma once
// Replaces a file so that after a crash or power loss it holds either the
// old or the new contents, whole: the text goes to a temporary file in the
// same folder (the file's name + ".tmp"), which is flushed to disk, renamed
// over the file, and the folder is flushed so the rename itself is kept.
// Never throws. Two writers of the same file must not run at once.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace core {

struct AtomicWriteOptions {
  mode_t mode = 0644;               // permissions of a newly written file
  bool createParentFolders = true;  // make missing folders on the way
  // Runs once the temporary file is on disk, just before the rename (tests
  // stop the process here to show what a crash leaves).
  std::function<void()> beforeRename = nullptr;
};

class AtomicWriteResult {
 public:
  AtomicWriteResult() = default;
  static AtomicWriteResult Failure(std::string message) {
    AtomicWriteResult r;
    r.m_error = std::move(message);
    return r;
  }
  [[nodiscard]] bool Ok() const { return m_error.empty(); }
  explicit operator bool() const { return Ok(); }
  // What failed and why ("cannot create /x/save.json.tmp: Permission denied").
  [[nodiscard]] const std::string& Error() const { return m_error; }

 private:
  std::string m_error;
};

// On any failure before the rename the old file is untouched and the
// temporary file removed. A failure to flush the folder after the rename is
// reported too: the new file is in place but may not outlive a power loss.
[[nodiscard]] AtomicWriteResult WriteFileAtomically(const std::string& path, std::string_view contents,
                                                    const AtomicWriteOptions& options = {});

}  // namespace core
