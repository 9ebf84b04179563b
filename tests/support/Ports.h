#pragma once
// Loopback ports for end-to-end tests.

#include <chrono>

namespace wstest {

// A TCP port on 127.0.0.1 that was free a moment ago (bound to port 0 and
// released). Another process may take it in between; prefer letting the
// program pick its own port (--automation 0) where it can.
[[nodiscard]] int FreePort();
// True once 127.0.0.1:port accepts a connection, false after `timeout`.
[[nodiscard]] bool WaitForPort(int port, std::chrono::milliseconds timeout);

}  // namespace wstest
