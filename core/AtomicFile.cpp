/*
 * Writes a file by way of a temporary one in the same folder, in a fixed order: create, set the
 * mode, write, flush, close, rename, flush the folder. The data must be on disk before the rename,
 * or a crash could leave the final name on incomplete contents. Each failing step ends the call
 * with a message naming the path and the cause.
 */
#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace core {
namespace {

std::string Why(const std::string& what, int err) {
  return what + ": " + std::strerror(err);
}

// "a.json" gives ".", "/a.json" gives "/" and "/x/a.json" gives "/x". The root needs its own case
// because the cut at 0 would give an empty name.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// write may take fewer bytes than asked, so the loop continues from done. On false, errno still
// holds the cause.
bool WriteAll(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

AtomicWriteResult WriteFileAtomically(const std::string& path, std::string_view contents,
                                      const AtomicWriteOptions& options) {
  if (path.empty() || path.back() == '/')
    return AtomicWriteResult::Failure("no file name in \"" + path + "\"");
  const std::string folder = FolderOf(path);
  if (options.createParentFolders) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return AtomicWriteResult::Failure("cannot create folder " + folder + ": " + ec.message());
  }

  // One temporary name per file: a leftover from a crash is simply written
  // over next time. Writers of one file take turns (the callers' own locks).
  const std::string temp = path + ".tmp";
  // O_TRUNC matters when a longer leftover exists: its tail would otherwise follow the new text.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, options.mode);
  if (fd < 0) return AtomicWriteResult::Failure(Why("cannot create " + temp, errno));
  auto fail = [&](const std::string& what, int err) {
    ::unlink(temp.c_str());
    return AtomicWriteResult::Failure(Why(what, err));
  };

  // open filters the mode through the umask and ignores it for an existing file, so the exact
  // permissions are set here.
  if (::fchmod(fd, options.mode) != 0) {
    // close may change errno, so the cause is saved first.
    const int err = errno;
    ::close(fd);
    return fail("cannot set the mode of " + temp, err);
  }
  if (!WriteAll(fd, contents)) {
    const int err = errno;
    ::close(fd);
    return fail("cannot write " + temp, err);
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return fail("cannot flush " + temp, err);
  }
  if (::close(fd) != 0) return fail("cannot close " + temp, errno);

  if (options.beforeRename) options.beforeRename();
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path, errno);

  // From here on fail is not used: the temporary name is gone after the rename.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0)
    return AtomicWriteResult::Failure(Why("cannot open folder " + folder + " to flush it", errno));
  const int syncResult = ::fsync(folderFd);
  const int syncErr = errno;
  ::close(folderFd);
  if (syncResult != 0) return AtomicWriteResult::Failure(Why("cannot flush folder " + folder, syncErr));
  return {};
}

}  // namespace core
