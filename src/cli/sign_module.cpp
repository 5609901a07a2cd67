// SPDX-License-Identifier: GPL-3.0-or-later
// valdix-cli's signing and verifying, in a module of its own (see sign/signing.h).
#include "sign/signing.h"

#if defined(_WIN32)
#define VALDIX_MODULE_EXPORT __declspec(dllexport)
#else
#define VALDIX_MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace {
constexpr valdix::sign::Module kModule{VALDIX_VERSION, valdix::sign::SignPdf,
                                       valdix::sign::VerifyPdf};
}  // namespace

extern "C" VALDIX_MODULE_EXPORT const valdix::sign::Module* ValdixSigningModule() {
  return &kModule;
}
