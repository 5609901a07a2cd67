// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for a network connection's socket with a time limit (poll on Linux, WSAPoll on
// Windows), for clients whose library would otherwise wait as long as a silent server lets it.
#pragma once

#include <cstdint>

namespace valdix {

enum class SocketWait { Ready, TimedOut, Failed };

// Waits until the socket has something to read (or the peer closed it), at most milliseconds;
// Ready may also come early (a signal), so the caller checks and waits again as needed.
SocketWait WaitReadable(std::intptr_t socket, int milliseconds);

}  // namespace valdix
