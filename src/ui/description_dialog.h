// SPDX-License-Identifier: GPL-3.0-or-later
// The run description for data files that do not carry one (AIA/ANDI exchange files): what
// the file holds is shown and cannot be changed, the rest the operator enters. What was
// entered is remembered per method name for the next run of the same method.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "chrom/chrom.h"
#include "chrom/description.h"

namespace valdix {

class TDescriptionDialog : public QDialog {
  Q_OBJECT

 public:
  // record: the file as read, without the operator's description; remembered: the [Description]
  // INI text entered last time for its method (may be empty).
  TDescriptionDialog(QWidget* parent, const CHROM& record, const QString& remembered);

  // The entered fields as a [Description] INI text (the fields the file holds left out).
  QString iniText() const;
  // Sets the field of key ("FlowRate", ...) as the operator would.
  void setField(DescriptionField field, const QString& text);
  QLineEdit* field(DescriptionField field) const { return edits_[static_cast<std::size_t>(field)]; }

  void accept() override;

  // The INI text remembered for a method, and remembering it.
  static QString Remembered(const std::string& methodName);
  static void Remember(const std::string& methodName, const QString& iniText);
  // Whether the record lacks a value the run needs of the operator (the flow rate, by which
  // every area is multiplied, or the wavelength).
  static bool Lacking(const CHROM& record);

  // Asks for the description of the file at path (UTF-8) when it is an exchange file that
  // lacks what the run needs, or always with force. Returns the [Description] INI text
  // entered, or nothing when nothing was asked or the dialog was cancelled.
  static std::optional<QString> AskFor(QWidget* parent, const std::string& path, bool force);
  // Test hook: the next AskFor shows no dialog and answers with ini (nothing: cancelled).
  static void queueAnswer(std::optional<QString> ini);

 private:
  std::array<QLineEdit*, kDescriptionFieldCount> edits_{};
  QLabel* problem_ = nullptr;
};

}  // namespace valdix
