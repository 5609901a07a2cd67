// SPDX-License-Identifier: GPL-3.0-or-later
// valdix-cli's signing and verifying, in a module of its own (see sign/signing.h).
#include "base/string_table.h"
#include "sign/signing.h"

#if defined(_WIN32)
#define VALDIX_MODULE_EXPORT __declspec(dllexport)
#else
#define VALDIX_MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace {

// The module holds its own copy of the text registry, empty of translations until the program
// hands it its own.
void UseLanguage(const std::string& language, const valdix::TextTranslation* texts) {
  if (texts != nullptr) valdix::RegisterTranslation(language, *texts);
  valdix::SetTextLanguage(language);
}

constexpr valdix::sign::Module kModule{VALDIX_VERSION, valdix::sign::SignPdf,
                                       valdix::sign::VerifyPdf, UseLanguage};
}  // namespace

extern "C" VALDIX_MODULE_EXPORT const valdix::sign::Module* ValdixSigningModule() {
  return &kModule;
}
