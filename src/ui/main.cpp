// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program.
#include "ui/app.h"

int main(int argc, char** argv) {
  valdix::Application app(argc, argv);
  return valdix::RunProgram(app);
}
