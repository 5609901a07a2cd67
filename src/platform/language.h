// SPDX-License-Identifier: GPL-3.0-or-later
// The languages the programs speak: the designed English, Russian and German. The texts of
// both programs, Qt's own dialogs and the string table follow the one installed at start-up;
// the report pages follow their own setting (Report/Language) through the string table.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace valdix {

class SettingsStore;

// "en", "ru" or "de": `setting` (General/Language) when it names one of them in any letter
// case, else the first of the system's UI languages that is one of them, else "en".
QString ChooseLanguage(const QString& setting,
                       const QStringList& uiLanguages = QLocale::system().uiLanguages());
// General/Language of a store, "" (the system's) when it is not set or cannot be read: a
// broken store is reported where the settings are read, not here.
QString LanguageSetting(SettingsStore& store);
// General/Language of the user's own store.
QString UserLanguageSetting();

// Makes `language` ("en", "ru" or "de") the one the program speaks: its texts, Qt's dialogs
// and the string table; registers the table's translations into every language, for pages
// printed in another. After the application object exists and before any window; a second
// call replaces the first language (windows made before keep their texts).
void InstallLanguage(const QString& language);
// Registers the string table's translations into Russian and German (once), without making
// either the program's language: what a module of its own (valdix-cli's report module, with its
// own copy of the table) needs to print pages in their language.
void RegisterTextTranslations();
// The language installed, "en" before InstallLanguage.
QString InstalledLanguage();
// A language's name in itself: "English", "Русский", "Deutsch".
QString LanguageName(const QString& language);

}  // namespace valdix
