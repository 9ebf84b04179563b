/*
 * Returns folders fixed at compile time and builds program paths below the build folder's bin.
 */
#include "tests/support/TestPaths.h"

namespace wstest {

std::string SourceDir() {
  return WS_SUPPORT_SOURCE_DIR;
}
std::string BinaryDir() {
  return WS_SUPPORT_BINARY_DIR;
}
std::string ProgramPath(const std::string& name) {
  return BinaryDir() + "/bin/" + name;
}

}  // namespace wstest
