// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history_window.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "base/format.h"
#include "base/string_table.h"
#include "platform/dialogs.h"
#include "platform/file_filter.h"
#include "platform/regional.h"

namespace valdix {
namespace {

const QColor kFailedRed(255, 0, 0);
const QColor kPassedGreen(0, 128, 0);
const QColor kLimitColour(200, 0, 0);
const QColor kLineColour(0, 0, 128);

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The recorded UTC time in the user's local time and date format.
QString LocalTime(const std::string& utc) {
  QDateTime when = QDateTime::fromString(Q(utc), Qt::ISODateWithMs);
  if (!when.isValid()) return Q(utc);
  when = when.toLocalTime();
  return ShortDateText(when) + " " + LongTimeText(when);
}

const history::Figure& FigureOf(const history::RunFigures& f, int chart) {
  switch (chart) {
    case 0:
      return f.drift;
    case 1:
      return f.noise;
    case 2:
      return f.rsdRetentionTime;
    default:
      return f.rsdArea;
  }
}

std::string Size(std::uint64_t bytes) { return FormatInteger(static_cast<long long>(bytes)); }

}  // namespace

// ---- TrendChart ----

TrendChart::TrendChart(const QString& title, bool symmetric, QWidget* parent)
    : QWidget(parent), title_(title), symmetric_(symmetric) {
  setMinimumSize(240, 120);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TrendChart::setPoints(std::vector<Point> points) {
  points_ = std::move(points);
  // The range takes in every value and every limit, so that the limit line always shows.
  double low = 0;
  double high = 0;
  bool any = false;
  for (const Point& p : points_) {
    if (!p.present) continue;
    for (double v : {p.value, p.limit, symmetric_ ? -p.limit : p.limit}) {
      if (!std::isfinite(v)) continue;
      low = any ? std::min(low, v) : v;
      high = any ? std::max(high, v) : v;
      any = true;
    }
  }
  if (!symmetric_) low = std::min(low, 0.0);
  if (!(high > low)) high = low + 1;
  const double margin = (high - low) * 0.05;
  low_ = low - (symmetric_ || low < 0 ? margin : 0);
  high_ = high + margin;
  update();
}

void TrendChart::setSelected(int index) {
  selected_ = index;
  update();
}

QRect TrendChart::PlotArea() const {
  const int top = fontMetrics().height() + 6;
  return QRect(56, top, std::max(1, width() - 64), std::max(1, height() - top - 10));
}

void TrendChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::black);
  painter.drawText(QRect(4, 2, width() - 8, fontMetrics().height() + 2), Qt::AlignLeft, title_);
  const QRect area = PlotArea();
  painter.setPen(QColor(160, 160, 160));
  painter.drawRect(area.adjusted(0, 0, -1, -1));

  const char sep = DecimalSeparator();
  for (double v : {low_, high_}) {
    const QString text = Q(FormatExponent(v, 2, 1, sep));
    const int y = v == low_ ? area.bottom() : area.top() + fontMetrics().ascent();
    painter.drawText(QRect(0, y - fontMetrics().ascent(), area.left() - 4, fontMetrics().height()),
                     Qt::AlignRight, text);
  }
  const std::size_t n = points_.size();
  if (n == 0) {
    painter.drawText(area, Qt::AlignCenter, tr("No recorded runs"));
    return;
  }
  const double span = high_ - low_;
  auto yOf = [&](double v) { return area.bottom() - (v - low_) / span * (area.height() - 1); };
  // Many runs share a pixel column: each column draws the range of its runs, the limits
  // in force and a red mark when any of them failed. That keeps drawing as fast for a
  // hundred thousand runs as for ten.
  const int columns = std::max(1, area.width());
  auto columnOf = [&](std::size_t i) {
    return n <= 1 ? columns / 2
                  : static_cast<int>(static_cast<double>(i) * (columns - 1) /
                                     static_cast<double>(n - 1));
  };
  struct Column {
    double low, high, limit;
    bool any = false, failed = false, limitKnown = false;
    std::size_t last = 0;
  };
  std::vector<Column> bins(static_cast<std::size_t>(columns));
  for (std::size_t i = 0; i < n; ++i) {
    const Point& p = points_[i];
    if (!p.present) continue;
    Column& c = bins[static_cast<std::size_t>(columnOf(i))];
    if (std::isfinite(p.value)) {
      c.low = c.any ? std::min(c.low, p.value) : p.value;
      c.high = c.any ? std::max(c.high, p.value) : p.value;
      c.any = true;
    }
    if (std::isfinite(p.limit)) {
      c.limit = p.limit;
      c.limitKnown = true;
    }
    c.failed = c.failed || p.failed;
    c.last = i;
  }

  painter.setRenderHint(QPainter::Antialiasing, n < 2000);
  // Limit lines, following the limit each run was judged against.
  QPen limitPen(kLimitColour, 1, Qt::DashLine);
  painter.setPen(limitPen);
  for (int sign : symmetric_ ? std::vector<int>{1, -1} : std::vector<int>{1}) {
    QPainterPath path;
    bool started = false;
    for (int x = 0; x < columns; ++x) {
      const Column& c = bins[static_cast<std::size_t>(x)];
      if (!c.limitKnown) continue;
      const QPointF at(area.left() + x, yOf(sign * c.limit));
      if (!started) {
        path.moveTo(at);
        started = true;
      } else {
        path.lineTo(at);
      }
    }
    painter.drawPath(path);
  }

  // The values: a line through the runs, each column as its range.
  painter.setPen(QPen(kLineColour, 1));
  QPointF previous;
  bool havePrevious = false;
  for (int x = 0; x < columns; ++x) {
    const Column& c = bins[static_cast<std::size_t>(x)];
    if (!c.any) continue;
    const double px = area.left() + x;
    const QPointF top(px, yOf(c.high)), bottom(px, yOf(c.low));
    if (havePrevious) painter.drawLine(previous, QPointF(px, yOf((c.low + c.high) / 2)));
    if (c.high != c.low) painter.drawLine(top, bottom);
    previous = QPointF(px, yOf((c.low + c.high) / 2));
    havePrevious = true;
  }
  // Marks: passed runs green, failed ones red and larger; a failed run whose value is not a
  // number sits on the top edge.
  const bool fewRuns = static_cast<int>(n) <= columns / 3;
  for (int x = 0; x < columns; ++x) {
    const Column& c = bins[static_cast<std::size_t>(x)];
    if (!c.any && !c.failed) continue;
    const double px = area.left() + x;
    const double py = c.any ? yOf(c.failed ? c.high : (c.low + c.high) / 2) : area.top();
    if (c.failed) {
      painter.setPen(QPen(kFailedRed, 1.5));
      painter.setBrush(kFailedRed);
      painter.drawEllipse(QPointF(px, py), 3.5, 3.5);
    } else if (fewRuns) {
      painter.setPen(QPen(kPassedGreen, 1));
      painter.setBrush(kPassedGreen);
      painter.drawEllipse(QPointF(px, py), 2.5, 2.5);
    }
  }
  if (selected_ >= 0 && static_cast<std::size_t>(selected_) < n) {
    const double px = area.left() + columnOf(static_cast<std::size_t>(selected_));
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
  }
}

void TrendChart::mousePressEvent(QMouseEvent* event) {
  const QRect area = PlotArea();
  const std::size_t n = points_.size();
  if (n == 0 || event->button() != Qt::LeftButton) return;
  const double x = std::clamp(event->position().x() - area.left(), 0.0,
                              static_cast<double>(std::max(1, area.width() - 1)));
  const double fraction = area.width() > 1 ? x / (area.width() - 1) : 0;
  emit pointClicked(static_cast<int>(std::lround(fraction * static_cast<double>(n - 1))));
}

// ---- HistoryRunsModel ----

void HistoryRunsModel::reset(const history::Location& where, const std::string& serialNumber,
                             std::int64_t total,
                             std::unordered_map<std::string, std::int64_t> reportCounts,
                             char separator) {
  beginResetModel();
  where_ = where;
  serialNumber_ = serialNumber;
  total_ = total;
  exhausted_ = total == 0;
  runs_.clear();
  reportCounts_ = std::move(reportCounts);
  separator_ = separator;
  endResetModel();
}

void HistoryRunsModel::loadUpTo(int row) {
  while (!exhausted_ && static_cast<int>(runs_.size()) <= row) {
    history::Query q;
    q.serialNumber = serialNumber_;
    q.runsOnly = true;
    q.beforeId = runs_.empty() ? 0 : runs_.back().id;
    q.limit = std::max<std::int64_t>(kPage, row + 1 - static_cast<std::int64_t>(runs_.size()));
    std::vector<history::StoredEntry> page = history::OpenStore(where_)->Entries(q);
    exhausted_ = static_cast<std::int64_t>(page.size()) < q.limit;
    if (page.empty()) break;
    const int first = static_cast<int>(runs_.size());
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    for (history::StoredEntry& e : page) runs_.push_back(std::move(e));
    endInsertRows();
  }
}

bool HistoryRunsModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && !exhausted_;
}

void HistoryRunsModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid()) return;
  try {
    loadUpTo(static_cast<int>(runs_.size()));
  } catch (const std::exception&) {
    exhausted_ = true;  // the table stops growing; the window said where the store is
  }
}

int HistoryRunsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(runs_.size());
}

int HistoryRunsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryRunsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(runs_.size())) return {};
  const history::StoredEntry& run = runs_[static_cast<std::size_t>(index.row())];
  const history::EntryColumns& c = run.columns;
  const int column = index.column();
  if (column >= Drift && column <= RsdArea) {
    const history::Figure& f = FigureOf(c.figures, column - Drift);
    if (role == Qt::ForegroundRole && f.present) {
      if (f.notJudged) return {};
      return f.failed ? kFailedRed : kPassedGreen;
    }
    if (role != Qt::DisplayRole) return {};
    if (!f.present) return QString();
    const std::string value = history::FigureValueText(f.value, column <= Noise, separator_);
    return Q(value + "  " + history::VerdictText(f));
  }
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case Recorded:
      return LocalTime(c.recordedUtc);
    case User:
      return Q(c.user + "@" + c.host);
    case Reports: {
      const auto it = reportCounts_.find(run.hash);
      return it == reportCounts_.end() ? QString() : Q(FormatInteger(it->second));
    }
    default:
      return {};
  }
}

QVariant HistoryRunsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return Q(FormatInteger(section + 1));
  switch (section) {
    case Recorded:
      return tr("Recorded");
    case User:
      return tr("User");
    case Drift:
      return tr("Drift, AU/h");
    case Noise:
      return tr("Noise, AU");
    case RsdTime:
      return tr("RSD of retention time, %");
    case RsdArea:
      return tr("RSD of area, %");
    case Reports:
      return tr("Reports");
    default:
      return {};
  }
}

// ---- THistory ----

THistory::THistory(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("History");
  resize(1100, 760);

  summary_ = new QLabel(this);
  summary_->setTextFormat(Qt::PlainText);
  model_ = new HistoryRunsModel(this);
  table_ = new QTableView(this);
  table_->setObjectName("historyRuns");
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Widths from the header texts and typical cells: sizing to the contents would read every
  // one of a hundred thousand rows.
  const QFontMetrics metrics = table_->fontMetrics();
  for (int c = 0; c < HistoryRunsModel::ColumnCount; ++c) {
    const QString header = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const QString typical = c == HistoryRunsModel::Recorded ? "00.00.0000 00:00:00 "
                            : c == HistoryRunsModel::User   ? "operator@LAB-PC-00 "
                                                            : "-0.000E-0  FAILED! ";
    table_->setColumnWidth(
        c, std::max(metrics.horizontalAdvance(header), metrics.horizontalAdvance(typical)) + 28);
  }

  auto* chartsBox = new QWidget(this);
  auto* grid = new QGridLayout(chartsBox);
  grid->setContentsMargins(0, 0, 0, 0);
  const struct {
    const char* title;
    bool symmetric;
  } charts[] = {{"Drift, AU/h", true},
                {"Noise, AU", false},
                {"Combined RSD of retention time, %", false},
                {"Combined RSD of area, %", false}};
  for (int i = 0; i < 4; ++i) {
    auto* chart = new TrendChart(tr(charts[i].title), charts[i].symmetric, chartsBox);
    chart->setObjectName(QStringLiteral("trend%1").arg(i));
    grid->addWidget(chart, i / 2, i % 2);
    charts_.push_back(chart);
    connect(chart, &TrendChart::pointClicked, this,
            [this](int point) { selectRun(runCount() - 1 - point); });
  }

  details_ = new QPlainTextEdit(this);
  details_->setObjectName("historyDetails");
  details_->setReadOnly(true);
  details_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  details_->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* lower = new QSplitter(Qt::Horizontal, this);
  lower->addWidget(chartsBox);
  lower->addWidget(details_);
  lower->setStretchFactor(0, 3);
  lower->setStretchFactor(1, 2);
  lower->setSizes({640, 420});
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(table_);
  split->addWidget(lower);
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);

  auto* exportButton = new QPushButton(tr("Export CSV..."), this);
  exportButton->setObjectName("btnExportCsv");
  auto* closeButton = new QPushButton(tr("Close"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(exportButton);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split, 1);
  layout->addLayout(buttons);

  connect(exportButton, &QPushButton::clicked, this, [this] { exportCsvClick(); });
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  AddCloseKeys(this);  // Esc, Ctrl+W
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) ShowDetails(current.row());
          });
}

THistory::~THistory() = default;

int THistory::runCount() const { return static_cast<int>(model_->total()); }

void THistory::load(const history::Location& where, const QString& serialNumber) {
  where_ = where;
  serialNumber_ = serialNumber;
  setWindowTitle(
      tr("History of %1").arg(serialNumber.isEmpty() ? tr("(no serial number)") : serialNumber));
  const std::string serial = serialNumber.toStdString();
  const std::unique_ptr<history::HistoryStore> store = history::OpenStore(where);
  const std::vector<history::FigurePoint> points = store->FigureSeries(serial);
  std::unordered_map<std::string, std::int64_t> reports;
  for (auto& [hash, count] : store->ReportCounts(serial)) reports.emplace(std::move(hash), count);
  // The charts run from the oldest to the newest.
  int failed = 0;
  for (std::size_t chart = 0; chart < charts_.size(); ++chart) {
    std::vector<TrendChart::Point> series;
    series.reserve(points.size());
    for (const history::FigurePoint& p : points) {
      const history::Figure& f = FigureOf(p.figures, static_cast<int>(chart));
      series.push_back({f.value, f.limit, f.present, f.failed});
    }
    charts_[chart]->setPoints(std::move(series));
    charts_[chart]->setSelected(-1);
  }
  for (const history::FigurePoint& p : points) failed += p.figures.AnyFailed() ? 1 : 0;
  summary_->setText(tr("%1 runs recorded, %2 with a failed figure; %3")
                        .arg(Q(FormatInteger(static_cast<long long>(points.size()))),
                             Q(FormatInteger(failed)), Q(where.Describe())));
  model_->reset(where, serial, static_cast<std::int64_t>(points.size()), std::move(reports),
                DecimalSeparator());
  model_->loadUpTo(0);
  details_->clear();
}

void THistory::selectRun(int row) {
  if (row < 0 || row >= runCount()) return;
  try {
    model_->loadUpTo(row);
  } catch (const std::exception& e) {
    details_->setPlainText(QString::fromUtf8(e.what()));
    return;
  }
  if (row >= model_->rowCount()) return;
  table_->selectRow(row);
  table_->scrollTo(model_->index(row, 0));
  ShowDetails(row);
}

QString THistory::detailsText() const { return details_->toPlainText(); }

void THistory::ShowDetails(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  for (TrendChart* chart : charts_) chart->setSelected(ChartIndexOfRow(row));
  try {
    const std::unique_ptr<history::HistoryStore> store = history::OpenStore(where_);
    const history::StoredEntry& listed = model_->run(row);
    const std::optional<history::StoredEntry> entry = store->EntryWithId(listed.id);
    const std::optional<history::RunRecord> run =
        entry ? history::RunOfPayload(entry->payload) : std::nullopt;
    if (!run) {
      details_->setPlainText(tr("The recorded contents of this run cannot be read."));
      return;
    }
    details_->setPlainText(
        Q(RunDetailsText(*run, store->ReportsOfRun(listed.hash), DecimalSeparator())));
  } catch (const std::exception& e) {
    details_->setPlainText(QString::fromUtf8(e.what()));
  }
}

std::vector<history::RunRow> THistory::AllRuns() const {
  history::Query query;
  query.serialNumber = serialNumber_.toStdString();
  return history::GroupRuns(history::OpenStore(where_)->Entries(query));
}

void THistory::exportCsv(const QString& path) const {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    throw std::runtime_error("Cannot write " + QDir::toNativeSeparators(path).toStdString() + ": " +
                             file.errorString().toStdString());
  }
  const std::string csv = history::RunsCsv(AllRuns());
  if (file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()) ||
      !file.flush()) {
    throw std::runtime_error("Cannot write " + QDir::toNativeSeparators(path).toStdString() + ": " +
                             file.errorString().toStdString());
  }
}

void THistory::exportCsvClick() {
  int filterIndex = 0;
  const QString path =
      Dialogs::saveFile(this, tr("Export the history"), exportFolder_,
                        QtFileFilter(QStringLiteral("CSV files|*.csv")), &filterIndex);
  if (path.isEmpty()) return;
  try {
    exportCsv(path);
    exportFolder_ = QFileInfo(path).absolutePath();
  } catch (const std::exception& e) {
    Dialogs::error(this, QString::fromUtf8(e.what()));
  }
}

std::string RunDetailsText(const history::RunRecord& run,
                           const std::vector<history::StoredEntry>& reports, char sep) {
  std::string out;
  const int offset = run.context.utcOffsetMinutes;
  const int magnitude = offset < 0 ? -offset : offset;
  std::string minutes = FormatInteger(magnitude % 60);
  if (minutes.size() < 2) minutes.insert(minutes.begin(), '0');
  out += "Recorded     " + run.context.recordedUtc + " (local UTC" + (offset < 0 ? "-" : "+") +
         FormatInteger(magnitude / 60) + ":" + minutes + ")\n";
  out += "By           " + run.context.user + " on " + run.context.host + ", Valdix " +
         run.context.programVersion + "\n";
  out += "Serial no.   " + run.serialNumber + "\n\nVerdicts\n";
  const struct {
    const char* name;
    const history::Figure& f;
    bool exponent;
  } figures[] = {{"  Drift, AU/h      ", run.figures.drift, true},
                 {"  Noise, AU        ", run.figures.noise, true},
                 {"  RSD time, %      ", run.figures.rsdRetentionTime, false},
                 {"  RSD area, %      ", run.figures.rsdArea, false}};
  for (const auto& f : figures) {
    if (!f.f.present) {
      out += std::string(f.name) + "not computed\n";
      continue;
    }
    const auto number = [&](double v) { return history::FigureValueText(v, f.exponent, sep); };
    out += std::string(f.name) + number(f.f.value);
    if (&f.f == &run.figures.drift && std::isfinite(run.driftUncertainty)) {
      out += " \xC2\xB1 " + FormatExponent(run.driftUncertainty, 3, 1, sep);
    }
    out += "  limit " + number(f.f.limit) + "  " + history::VerdictText(f.f) + "\n";
  }
  if (!run.perPeak.empty()) {
    out += "\nPeaks        t, min    RSD t, %   S, AU*ul    RSD S, %\n";
    for (std::size_t k = 0; k < run.perPeak.size(); ++k) {
      const history::PeakEntry& p = run.perPeak[k];
      out += "  " + FormatInteger(static_cast<long long>(k) + 1) + "          " +
             FormatFixed(p.meanRetentionTime, 5, 3, sep) + "     " +
             FormatFixed(p.rsdRetentionTime, 3, 3, sep) + "      " +
             FormatFixed(p.meanArea, 6, 3, sep) + "     " + FormatFixed(p.rsdArea, 3, 3, sep) +
             "\n";
    }
  }
  out += "\nInput files\n";
  for (const history::FileEntry& f : run.files) {
    out += "  " + f.path + "\n    ";
    out += f.vial == -1 ? std::string("detector record") : "vial " + FormatInteger(f.vial);
    out += ", status " + FormatInteger(f.status);
    out += f.readable ? ", " + Size(f.sizeBytes) + " bytes, SHA-256 " + f.sha256Hex
                      : std::string(", could not be read");
    out += "\n";
  }
  out += "\nSettings\n";
  for (const auto& [name, value] : run.settings) {
    out.append("  ").append(name).append(" = ").append(value).append("\n");
  }
  out += "\nReports saved\n";
  if (reports.empty()) out += "  none\n";
  for (const history::StoredEntry& e : reports) {
    const std::optional<history::ReportRecord> r = history::ReportOfPayload(e.payload);
    out += "  " + (r ? r->path : std::string("?")) + "\n    " + e.columns.recordedUtc +
           ", SHA-256 " + e.columns.reportSha256 + "\n";
  }
  return out;
}

}  // namespace valdix
