// SPDX-License-Identifier: GPL-3.0-or-later
// Signing a saved PDF report in the desktop program: "Sign..." in the preview after a PDF is
// saved, and "Sign a saved report..." for one saved earlier (a countersignature on another PC).
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "calc/settings.h"
#include "history/store.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace valdix {

class TPreview;

// Shows what is signed (the file, its run and the signatures it has, as verify-report lists
// them) and asks the certificate file, the password and the meaning. Every signing asks the
// password again; it is cleared from the box as soon as it has been used.
class SignDialog : public QDialog {
  Q_OBJECT

 public:
  SignDialog(const QString& reportPath, SettingsStore& settings, history::Location where,
             QWidget* parent = nullptr);

  // The text of the signatures the report has and of its run.
  QString statusText() const;

 public slots:
  // Signs and closes; a refusal is shown and the dialog stays open.
  void accept() override;

 private:
  QString path_;
  SettingsStore& settings_;
  history::Location where_;
  QLabel* status_ = nullptr;
  QLineEdit* certificate_ = nullptr;
  QLineEdit* password_ = nullptr;
  QComboBox* meaning_ = nullptr;
};

// Puts "Sign..." (the PDF just saved) and "Sign a saved report..." into the preview's tool bar,
// and the second also on the main window (Ctrl+Shift+G).
void InstallSigning(QWidget* main, TPreview* preview, SettingsStore& settings,
                    const std::function<history::Location()>& where);

}  // namespace valdix
