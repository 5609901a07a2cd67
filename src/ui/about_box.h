// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: product name, version, maker and release date beside a picture, and under it
// the licence line with a link to the licence and notices. One instance, created hidden at
// start-up; shown without being modal, hidden by OK.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TAboutBox;
}

namespace valdix {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);
  ~TAboutBox() override;

  void OKButtonClick();
  // The licence and the third-party notices in a window of their own (the link's action).
  void ShowLicence();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TAboutBox> ui_;
  QDialog* licence_ = nullptr;  // made at the first look
};

}  // namespace valdix
