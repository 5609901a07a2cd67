// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/socket_wait.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>

#include <cerrno>
#endif

namespace valdix {

SocketWait WaitReadable(std::intptr_t socket, int milliseconds) {
#ifdef _WIN32
  WSAPOLLFD fd{};
  fd.fd = static_cast<SOCKET>(socket);
  fd.events = POLLRDNORM;
  const int n = WSAPoll(&fd, 1, milliseconds);
#else
  pollfd fd{};
  fd.fd = static_cast<int>(socket);
  fd.events = POLLIN;
  const int n = ::poll(&fd, 1, milliseconds);
  // A signal is no reason to give up: the caller looks, finds nothing, and waits the rest.
  if (n < 0 && errno == EINTR) return SocketWait::Ready;
#endif
  if (n < 0) return SocketWait::Failed;
  return n == 0 ? SocketWait::TimedOut : SocketWait::Ready;
}

}  // namespace valdix
