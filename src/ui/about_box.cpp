#include "ui/about_box.h"

#include <QIcon>

#include "base/string_table.h"
#include "platform/window_place.h"
#include "ui/design_fonts.h"
#include "ui_TAboutBox.h"

namespace valdix {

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

  connect(ui_->OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::OKButtonClick() { hide(); }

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
