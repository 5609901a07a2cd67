// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows API, without the parts of windows.h that collide with standard C++ (the min and
// max macros) or that nothing here uses. Include only under _WIN32.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
