// Placeholder until the settings rules land.
#include "calc/settings.h"

namespace valdix {
int SettingsStore::ReadInteger(const std::string&, const std::string&, int d) { return d; }
void SettingsStore::WriteInteger(const std::string&, const std::string&, int) {}
void LoadSettings(SettingsStore&, AppSettings&, std::string&, char) {}
void SaveSettings(SettingsStore&, const AppSettings&, const std::string&, char) {}
}  // namespace valdix
