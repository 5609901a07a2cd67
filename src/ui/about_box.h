// The About box: product name, version, maker and release date beside a picture. One
// instance, created hidden at start-up; shown without being modal, hidden by OK.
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

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TAboutBox> ui_;
};

}  // namespace valdix
