// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/language.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>
#include <string_view>
#include <vector>

#include "base/string_table.h"
#include "calc/settings.h"
#include "platform/qsettings_store.h"

namespace valdix::resources {
std::string_view ValdixQm_ru();
std::string_view ValdixTextsQm_ru();
std::string_view QtBaseQm_ru();
std::string_view ValdixQm_de();
std::string_view ValdixTextsQm_de();
std::string_view QtBaseQm_de();
}  // namespace valdix::resources

namespace valdix::text_ids {
extern const char* const kTextIds[];
}

namespace valdix {
namespace {

struct Catalogues {
  std::string_view texts;   // the program's own, by context
  std::string_view table;   // the string table and the report designs, by id
  std::string_view qtBase;  // Qt's dialogs
};

// Null for English, which has none: the sources hold it.
const Catalogues* CataloguesOf(const QString& language) {
  static const Catalogues russian{resources::ValdixQm_ru(), resources::ValdixTextsQm_ru(),
                                  resources::QtBaseQm_ru()};
  static const Catalogues german{resources::ValdixQm_de(), resources::ValdixTextsQm_de(),
                                 resources::QtBaseQm_de()};
  if (language == u"ru") return &russian;
  if (language == u"de") return &german;
  return nullptr;
}

bool Load(QTranslator& translator, std::string_view data) {
  return translator.load(reinterpret_cast<const uchar*>(data.data()),
                         static_cast<int>(data.size()));
}

TextTranslation TableTranslation(const Catalogues& catalogues) {
  TextTranslation texts;
  QTranslator translator;
  if (!Load(translator, catalogues.table)) return texts;
  for (const char* const* id = text_ids::kTextIds; *id != nullptr; ++id) {
    const QString text = translator.translate(nullptr, *id);
    if (!text.isEmpty()) texts.emplace(*id, text.toStdString());
  }
  return texts;
}

QString& Installed() {
  static QString language = QStringLiteral("en");
  return language;
}

}  // namespace

QString ChooseLanguage(const QString& setting, const QStringList& uiLanguages) {
  const QStringList known{QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("de")};
  QString chosen = setting.trimmed().toLower();
  if (known.contains(chosen)) return chosen;
  for (const QString& name : uiLanguages) {
    // "ru-RU", "de_AT", "en-GB": the language before the region.
    QString language = name.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
    if (known.contains(language)) return language;
  }
  return known.front();
}

QString LanguageSetting(SettingsStore& store) {
  try {
    store.Open();
    // An INI file's [General] holds the keys outside any section (QSettings names its own
    // "General" group "%General"); in the registry the section is a key of its own.
    std::string text = store.ReadString("General", "Language", std::string());
    if (text.empty()) text = store.ReadString("", "Language", std::string());
    store.Close();
    return QString::fromStdString(text);
  } catch (const std::exception&) {
    return {};
  }
}

QString UserLanguageSetting() {
  QSettingsStore store;
  return LanguageSetting(store);
}

void RegisterTextTranslations() {
  // Once: texts handed out before refer into them. Each is read from its catalogue when first
  // spoken: reading both took longer than the rest of the start of a run in English.
  static const bool registered = [] {
    for (const QString& other : {QStringLiteral("ru"), QStringLiteral("de")}) {
      RegisterTranslationOnDemand(other.toStdString(),
                                  [other] { return TableTranslation(*CataloguesOf(other)); });
    }
    return true;
  }();
  (void)registered;
}

void InstallLanguage(const QString& language) {
  RegisterTextTranslations();
  // Kept while installed: the application holds them by pointer. Those of a language
  // installed before go first (a test speaks one language after another).
  static std::vector<std::unique_ptr<QTranslator>> translators;
  for (const auto& translator : translators) QCoreApplication::removeTranslator(translator.get());
  translators.clear();
  Installed() = QStringLiteral("en");
  SetTextLanguage(std::string());
  const Catalogues* catalogues = CataloguesOf(language);
  if (catalogues == nullptr) return;
  for (const std::string_view data : {catalogues->qtBase, catalogues->texts, catalogues->table}) {
    auto translator = std::make_unique<QTranslator>();
    if (Load(*translator, data) && QCoreApplication::installTranslator(translator.get())) {
      translators.push_back(std::move(translator));
    }
  }
  Installed() = language;
  SetTextLanguage(language.toStdString());
}

QString InstalledLanguage() { return Installed(); }

QString LanguageName(const QString& language) {
  if (language == u"ru") return QStringLiteral("Русский");
  if (language == u"de") return QStringLiteral("Deutsch");
  return QStringLiteral("English");
}

}  // namespace valdix
