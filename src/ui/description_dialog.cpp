// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/description_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSettings>
#include <QVBoxLayout>

#include "base/format.h"

namespace valdix {
namespace {

// Asks the operator for the run description values a data file lacks. AskFor reads the file,
// decides whether to ask, and opens the dialog with the text remembered for the record's method.
// The constructor makes one line edit per field, locked where the file supplies the value, and
// iniText writes the unlocked, non-empty ones as [Description] text. That text is what accept
// checks, what QSettings keeps per method and what the caller receives. A queued answer takes the
// place of the dialog.
QString Label(DescriptionField field) {
  using F = DescriptionField;
  switch (field) {
    case F::FlowRate:
      return TDescriptionDialog::tr("Flow rate, µl/min");
    case F::Wavelength:
      return TDescriptionDialog::tr("Wavelength, nm");
    case F::SampleVolume:
      return TDescriptionDialog::tr("Sample volume, µl");
    case F::Operator:
      return TDescriptionDialog::tr("Operator");
    case F::SampleName:
      return TDescriptionDialog::tr("Sample name");
    case F::EluentA:
      return TDescriptionDialog::tr("Eluent A");
    case F::EluentB:
      return TDescriptionDialog::tr("Eluent B");
    case F::ColumnNumber:
      return TDescriptionDialog::tr("Column number");
    case F::ColumnDescription:
      return TDescriptionDialog::tr("Column description");
    case F::Temperature:
      return TDescriptionDialog::tr("Temperature, °C");
    case F::Pressure:
      return TDescriptionDialog::tr("Pressure, MPa");
    case F::MeasureTime:
      return TDescriptionDialog::tr("Measurement time, s");
    case F::TwoBeam:
      return TDescriptionDialog::tr("Two beams (0/1)");
    case F::LowerCell:
      return TDescriptionDialog::tr("Lower cell (0/1)");
    case F::Linearity:
      return TDescriptionDialog::tr("Normal linearity (0/1)");
    case F::Gradient:
      return TDescriptionDialog::tr("Gradient (volume:%B:flow; ...)");
    case F::SignalFactor:
      return TDescriptionDialog::tr("Signal factor, AU per file unit");
  }
  // Reached only by a value without a case. With no default above, a compiler that checks enum
  // switches can report a new field that lacks a label.
  return {};
}

// What the file holds of a field, as text; empty when it holds nothing.
QString FileValue(const CHROM& r, DescriptionField field) {
  using F = DescriptionField;
  // The origin decides, not the content: a value from elsewhere counts as absent, so its field
  // stays open for entry.
  if (r.Origin(field) != FieldOrigin::File) return {};
  switch (field) {
    case F::Wavelength:
      return QString::fromStdString(FormatInteger(r.wavelengths[0]));
    case F::SampleVolume:
      return QString::fromStdString(FormatInteger(r.sampleVolume));
    case F::Operator:
      return QString::fromStdString(r.operatorName);
    case F::SampleName:
      return QString::fromStdString(r.sampleName);
    case F::FlowRate:
      return QString::fromStdString(FormatInteger(r.flowRate));
    // A field without a case gives empty text, and the constructor then leaves it editable.
    default:
      return {};
  }
}

// The value of key in a [Description] INI text.
QString IniValue(const QString& ini, DescriptionField field) {
  // The key is a string view, so its length is passed along and no terminating zero is relied on.
  const QString key = QString::fromLatin1(DescriptionKey(field).data(),
                                          static_cast<qsizetype>(DescriptionKey(field).size()));
  for (const QString& line : ini.split(u'\n')) {
    const qsizetype eq = line.indexOf(u'=');
    // Skips lines without an equals sign, such as the section header, and lines with nothing
    // before it. The split is at the first sign, so "SampleName = a=b" gives "a=b"; the first
    // matching line wins.
    if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
      return line.mid(eq + 1).trimmed();
    }
  }
  return {};
}

// QSettings reads a slash as a group separator; encoded, the method "A/B" becomes the single key
// "A%2FB".
QString SettingsKey(const std::string& methodName) {
  // A method name may hold anything; as a percent-encoded key it is one plain key.
  return QStringLiteral("RunDescriptions/") +
         QString::fromLatin1(QByteArray::fromStdString(methodName).toPercentEncoding());
}

}  // namespace

TDescriptionDialog::TDescriptionDialog(QWidget* parent, const CHROM& record,
                                       const QString& remembered)
    : QDialog(parent) {
  setWindowTitle(tr("Run description"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      tr("The data file does not carry all of the run's description. Enter what it lacks; "
         "values read from the file are shown and cannot be changed. Entered values are "
         "marked with * in the report."),
      this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto* form = new QFormLayout;
  // The index doubles as the enum value, here, in iniText and in field(), so the fields must be
  // numbered from 0 without gaps.
  for (std::size_t k = 0; k < kDescriptionFieldCount; ++k) {
    const auto field = static_cast<DescriptionField>(k);
    auto* edit = new QLineEdit(this);
    const QString fromFile = FileValue(record, field);
    if (!fromFile.isEmpty()) {
      edit->setText(fromFile);
      // Read-only is also the mark by which iniText recognises a value of the file.
      edit->setReadOnly(true);
      edit->setStyleSheet(QStringLiteral("background: palette(window)"));
      edit->setToolTip(tr("Read from the data file"));
    } else {
      edit->setText(IniValue(remembered, field));
    }
    edits_[k] = edit;
    form->addRow(Label(field), edit);
  }
  layout->addLayout(form);
  problem_ = new QLabel(this);
  problem_->setStyleSheet(QStringLiteral("color: #c00000"));
  problem_->setWordWrap(true);
  problem_->hide();
  layout->addWidget(problem_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Goes to this class's accept, so that OK checks the entries first; Cancel needs no check.
  connect(buttons, &QDialogButtonBox::accepted, this, &TDescriptionDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QString TDescriptionDialog::iniText() const {
  QString ini = QStringLiteral("[Description]\n");
  for (std::size_t k = 0; k < kDescriptionFieldCount; ++k) {
    const QLineEdit* edit = edits_[k];
    // Values from the file are left out, so they do not return as entered ones. With nothing
    // entered, the result is the header line alone.
    if (edit->isReadOnly() || edit->text().trimmed().isEmpty()) continue;
    const std::string_view key = DescriptionKey(static_cast<DescriptionField>(k));
    ini += QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())) + u'=' +
           edit->text().trimmed() + u'\n';
  }
  return ini;
}

void TDescriptionDialog::setField(DescriptionField f, const QString& text) {
  field(f)->setText(text);
}

void TDescriptionDialog::accept() {
  RunDescription parsed;
  // Only the error text matters here; the parsed description is discarded. Returning without
  // calling the base class keeps the dialog open with the entries intact.
  const std::string problem = ParseDescription(iniText().toStdString(), parsed);
  if (!problem.empty()) {
    problem_->setText(QString::fromStdString(problem));
    problem_->show();
    return;
  }
  QDialog::accept();
}

QString TDescriptionDialog::Remembered(const std::string& methodName) {
  // A method without an entry gives an empty string, which leaves the open fields blank.
  return QSettings().value(SettingsKey(methodName)).toString();
}

void TDescriptionDialog::Remember(const std::string& methodName, const QString& iniText) {
  QSettings().setValue(SettingsKey(methodName), iniText);
}

namespace {
// The outer level says whether an answer is waiting, the inner one whether it holds text or stands
// for a cancelled dialog.
std::optional<std::optional<QString>> queued;
}  // namespace

void TDescriptionDialog::queueAnswer(std::optional<QString> ini) { queued = std::move(ini); }

std::optional<QString> TDescriptionDialog::AskFor(QWidget* parent, const std::string& path,
                                                  bool force) {
  CHROM record;
  // An unreadable file gives the same result as a cancelled dialog; the caller cannot tell them
  // apart here.
  if (ReadChromatogram(record, path, ChannelChoice{}, false) != kStatusLoaded) return std::nullopt;
  ApplyDescription(record, nullptr);
  // Unless forced, the operator is asked only for an exchange file that lacks a needed value.
  if (!force && !(record.format == ChromFormat::Aia && Lacking(record))) return std::nullopt;
  // Looked at after the tests above, so a call that returns there leaves the answer waiting for a
  // later one.
  if (queued) {
    std::optional<QString> answer = std::move(*queued);
    // Moving the answer out does not empty the outer level; without the reset, the next call would
    // be answered too.
    queued.reset();
    if (answer) Remember(record.methodName, *answer);
    return answer;
  }
  TDescriptionDialog dialog(parent, record, Remembered(record.methodName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString ini = dialog.iniText();
  // Stored only after acceptance, so cancelling keeps the earlier text. A header-only text
  // replaces it as well.
  Remember(record.methodName, ini);
  return ini;
}

bool TDescriptionDialog::Lacking(const CHROM& record) {
  return record.Origin(DescriptionField::FlowRate) != FieldOrigin::File ||
         record.Origin(DescriptionField::Wavelength) != FieldOrigin::File;
}

}  // namespace valdix
