// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_box.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <string_view>

#include "base/string_table.h"
#include "platform/language.h"
#include "platform/window_place.h"
#include "ui/design_fonts.h"
#include "ui_TAboutBox.h"

namespace valdix::resources {
std::string_view LicenceText();
}

namespace valdix {
namespace {

// Where the packages install the third-party notices (packaging/): beside the programs on
// Windows, as the Debian package's copyright file elsewhere.
QString NoticesPath() {
#ifdef Q_OS_WIN
  return QCoreApplication::applicationDirPath() + "/THIRD-PARTY-NOTICES.txt";
#else
  return QCoreApplication::applicationDirPath() + "/../share/doc/valdix/copyright";
#endif
}

// The licence line, the notices where the program is installed with them, and the GPL itself.
QString LicenceAndNotices() {
  QString text = QString::fromStdString(Str(StrId::LicenceLine)) + "\n\n";
  QFile notices(NoticesPath());
  if (notices.open(QIODevice::ReadOnly)) text += QString::fromUtf8(notices.readAll()) + "\n\n";
  const std::string_view gpl = resources::LicenceText();
  return text + QString::fromUtf8(gpl.data(), static_cast<qsizetype>(gpl.size()));
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      ui_(std::make_unique<Ui::TAboutBox>()) {
  ui_->setupUi(this);
  setObjectName("AboutBox");
  setModal(false);
  setFixedSize(size());
  setFont(DesignFont(kMsSansSerif, 11));

  // The window and its panel in the application-workspace grey, white captions on it; the
  // panel's groove (lowered outside, raised inside) in shades around that grey.
  QPalette pal = palette();
  const QColor workspace = pal.color(QPalette::Dark);
  pal.setColor(QPalette::Window, workspace);
  pal.setColor(QPalette::Light, workspace.lighter(140));
  pal.setColor(QPalette::Dark, workspace.darker(160));
  setPalette(pal);
  setAutoFillBackground(true);

  ui_->ProgramIcon->setPixmap(
      QIcon(":/icons/about_picture.png").pixmap(ui_->ProgramIcon->size(), devicePixelRatioF()));

  QLabel* labels[] = {ui_->f0, ui_->f1, ui_->f2, ui_->f3};
  for (QLabel* l : labels) {
    l->setFont(DesignFont(kTahoma, 13));
    QPalette lp = l->palette();
    lp.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(lp);
  }
  ui_->f0->setText(QString::fromStdString(Str(StrId::ProductName)));
  ui_->f1->setText(QString::fromStdString(Str(StrId::Version)));
  ui_->f2->setText(QString::fromStdString(Str(StrId::Maker)));
  ui_->f3->setText(QString::fromStdString(Str(StrId::ProductDate)));
  // Which language the program speaks (General/Language, or the system's), under the date.
  auto* language = new QLabel(ui_->f3->parentWidget());
  language->setObjectName("LanguageLine");
  language->setGeometry(ui_->f3->x(), ui_->f3->y() + 20, ui_->f3->width(), ui_->f3->height());
  language->setFont(DesignFont(kMsSansSerif, 9));
  language->setPalette(ui_->f3->palette());
  language->setAlignment(ui_->f3->alignment());
  language->setText(tr("Language: %1").arg(LanguageName(InstalledLanguage())));

  // The licence line in the box's family, smaller, white on the grey like the captions; its
  // link opens the licence and notices.
  QLabel* licence = ui_->LicenceLine;
  licence->setFont(DesignFont(kMsSansSerif, 9));
  QPalette lp = licence->palette();
  lp.setColor(QPalette::WindowText, Qt::white);
  licence->setPalette(lp);
  licence->setTextFormat(Qt::RichText);
  licence->setText(QString::fromStdString(Str(StrId::LicenceLine)).toHtmlEscaped() +
                   " <a href=\"#licence\" style=\"color: white\">" +
                   QString::fromStdString(Str(StrId::LicenceLink)).toHtmlEscaped() + "</a>");
  connect(licence, &QLabel::linkActivated, this, &TAboutBox::ShowLicence);

  connect(ui_->OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::OKButtonClick() { hide(); }

void TAboutBox::ShowLicence() {
  if (!licence_) {
    licence_ = new QDialog(this);
    licence_->setObjectName("LicenceView");
    licence_->setWindowTitle(QString::fromStdString(Str(StrId::LicenceLink)));
    licence_->resize(640, 480);
    auto* text = new QPlainTextEdit(licence_);
    text->setObjectName("LicenceText");
    text->setReadOnly(true);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setPlainText(LicenceAndNotices());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, licence_);
    connect(buttons, &QDialogButtonBox::rejected, licence_, &QDialog::hide);
    auto* layout = new QVBoxLayout(licence_);
    layout->addWidget(text);
    layout->addWidget(buttons);
  }
  licence_->show();
  licence_->raise();
  licence_->activateWindow();
}

void TAboutBox::showEvent(QShowEvent* event) {
  // Centred on the screen each time it opens, as the design places it: the screen of the
  // window it belongs to.
  PlaceWindow(this, parentWidget() ? parentWidget() : this, true);
  // The picture is drawn for the screen it is on, so it stays crisp on high-density screens.
  ui_->ProgramIcon->setPixmap(
      QIcon(":/icons/about_picture.png").pixmap(ui_->ProgramIcon->size(), devicePixelRatioF()));
  QDialog::showEvent(event);
}

}  // namespace valdix
