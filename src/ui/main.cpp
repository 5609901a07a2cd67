// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program.
#include "platform/language.h"
#include "ui/app.h"

int main(int argc, char** argv) {
  valdix::Application app(argc, argv);
  // Before the first window, whose texts are set as it is made.
  valdix::InstallLanguage(valdix::ChooseLanguage(valdix::UserLanguageSetting()));
  return valdix::RunProgram(app);
}
