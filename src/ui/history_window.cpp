// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history_window.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "base/format.h"
#include "base/string_table.h"
#include "history/run_pages.h"
#include "platform/dialogs.h"
#include "platform/file_filter.h"
#include "platform/regional.h"
#include "report/suitability_text.h"
#include "ui/design_fonts.h"
#include "ui/history_io.h"
#include "ui/verdict_colours.h"

namespace valdix {

// The store as the window's thread holds it for one load: opened once for reading, never
// created. A store that could not be opened is not tried again by the same load's other reads
// (a silent server would make each of them wait its timeout); the next load tries again.
struct HistoryReader {
  // Set by load() before any work is queued and not changed afterwards, so the I/O thread can read
  // it without a lock.
  history::Location where;
  std::unique_ptr<history::HistoryStore> store;
  // Once set it stays for the life of this reader: each later Store() call rethrows the same error
  // at once. Only load(), which makes a new reader, clears the way for another attempt.
  std::exception_ptr openFailure;
  // Called only from work queued on the I/O thread, so the lazy opening needs no lock. The
  // reference stays good until Forget() or the end of the reader; a read should fetch it anew
  // instead of keeping it between pieces of work.
  history::HistoryStore& Store() {
    if (openFailure) std::rethrow_exception(openFailure);
    if (!store) {
      try {
        store = history::OpenStore(where, history::OpenMode::ReadOnly);
      } catch (...) {
        openFailure = std::current_exception();
        throw;
      }
    }
    return *store;
  }
  // After an error of a read the next read opens it again.
  void Forget() { store.reset(); }
};

namespace {

const QColor kFailedRed = FromRgb(kColourRed);
const QColor kPassedGreen = FromRgb(kColourGreen);

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The recorded UTC time in the user's local time and date format.
QString LocalTime(const std::string& utc) {
  QDateTime when = QDateTime::fromString(Q(utc), Qt::ISODateWithMs);
  // A text that does not parse as a date is shown as it was recorded, so a damaged time still
  // shows something.
  if (!when.isValid()) return Q(utc);
  when = when.toLocalTime();
  return ShortDateText(when) + " " + LongTimeText(when);
}

// The numbers follow the order of the combined charts and of the table's columns from Drift to
// RsdArea; data() passes column - Drift, so a change in that order has to be made here too.
// Numbers outside 0 to 2 give the RSD of area.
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

// The details' texts for the translations: a context of their own.
struct HistoryDetails {
  Q_DECLARE_TR_FUNCTIONS(HistoryDetails)
};

// A translated text of the details, and one as the heading of a column of `width` characters.
std::string T(const QString& text) { return text.toStdString(); }
// The text is filled to width - 1 and then gets one space, so "By" with width 13 becomes 2 letters
// and 11 spaces. A longer text is not cut: a translation of 14 letters takes 15 places and moves
// the rest of its line, but still stands apart from the next column.
std::string Padded(const QString& text, int width) {
  return text.leftJustified(width - 1).toStdString() + " ";
}

// The ms of a local date's start, or of its end.
double StartOf(const QDate& date) {
  // A QDateTime made of a date and a time is in local time, so the filter's days are the user's
  // days and not UTC days.
  return static_cast<double>(QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch());
}
// The last millisecond of the day, since the range includes its end: a run recorded in the evening
// of the "to" date still counts.
double EndOf(const QDate& date) {
  return static_cast<double>(QDateTime(date, QTime(23, 59, 59, 999)).toMSecsSinceEpoch());
}
// The day on which the user saw the run recorded; near midnight it can differ from the UTC date.
QDate LocalDate(double ms) {
  return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms)).date();
}

// The per-peak trends and how each reads its run's suitability.
struct PeakChart {
  // The untranslated source text; the window's constructor passes it through tr() when it makes
  // the chart.
  const char* title;
  TrendChart::Style style;
};
// The place in this table is the chart number that PeakPoint() switches on, and the constructor's
// loop takes six entries. A new or moved entry needs the same change in both.
const PeakChart kPeakCharts[] = {
    {QT_TRANSLATE_NOOP("THistory", "RSD of retention time, %"),
     {TrendChart::Form::Fixed, 3, false}},
    {QT_TRANSLATE_NOOP("THistory", "RSD of area, %"), {TrendChart::Form::Fixed, 3, false}},
    {QT_TRANSLATE_NOOP("THistory", "Plate number N"), {TrendChart::Form::Fixed, 0, false}},
    {QT_TRANSLATE_NOOP("THistory", "Symmetry factor As"), {TrendChart::Form::Fixed, 2, false}},
    {QT_TRANSLATE_NOOP("THistory", "Resolution Rs"), {TrendChart::Form::Fixed, 2, false}},
    {QT_TRANSLATE_NOOP("THistory", "Signal-to-noise ratio S/N"),
     {TrendChart::Form::Fixed, 1, false}}};

// The most runs the per-peak trends read the recorded contents of: the newest in the range.
constexpr std::int64_t kPeakRunsRead = 5000;

// Turns one run into one point of one per-peak chart; peak counts from 0. The time and the
// sequence number are left for showPeak() to fill in, since they come from the series and not from
// the record.
TrendChart::Point PeakPoint(const history::RunRecord& r, std::size_t peak, int chart) {
  // Starts as a point without a value or a limit, which is what a run without this peak gives: for
  // a run with two peaks, "Peak 3" (peak = 2) stays not present and showPeak() still puts it in
  // the list.
  TrendChart::Point p{history::kNoValue, history::kNoValue, false, false};
  const history::SuitabilityEntry& s = r.suitability;
  const history::SuitabilityFigure* f = nullptr;
  if (s.present && peak < s.peaks.size()) {
    const history::PeakSuitabilityEntry& k = s.peaks[peak];
    const history::SuitabilityLimits& l = s.limits;
    switch (chart) {
      case 0:
        f = &k.rsdRetentionTime;
        p.limit = l.maxRsdTime;
        break;
      case 1:
        f = &k.rsdArea;
        p.limit = l.maxRsdArea;
        break;
      case 2:
        f = &k.plates;
        // The plate number, the resolution and the signal-to-noise ratio have only a lower limit,
        // the two RSDs only an upper one, and the symmetry factor has both.
        p.lowLimit = l.minPlates;
        break;
      case 3:
        f = &k.symmetry;
        p.limit = l.maxSymmetry;
        p.lowLimit = l.minSymmetry;
        break;
      case 4:
        f = &k.resolution;
        p.lowLimit = l.minResolution;
        break;
      default:
        f = &k.signalToNoise;
        p.lowLimit = l.minSignalToNoise;
        break;
    }
  }
  if (f) {
    p.present = true;
    p.value = f->value;
    // The verdict recorded with the run decides the mark; the value is not compared with the limit
    // again, so an old run keeps the judgement it got.
    p.failed = f->verdict == "failed";
  } else if (chart < 2 && peak < r.perPeak.size()) {
    // A run recorded before the suitability was kept: the designed statistics of the peak.
    const history::PeakEntry& k = r.perPeak[peak];
    p.present = true;
    p.value = chart == 0 ? k.rsdRetentionTime : k.rsdArea;
  }
  return p;
}

}  // namespace

// ---- HistoryRunsModel ----

void HistoryRunsModel::reset(std::int64_t rows, char separator, PageReader reader) {
  // Starts the table over for another load. The requested pages go as well as the held ones: a
  // page still marked as requested from the earlier load would otherwise not be asked for in the
  // new one.
  beginResetModel();
  rows_ = rows;
  pages_.clear();
  requested_.clear();
  reportCounts_.clear();
  separator_ = separator;
  reader_ = std::move(reader);
  endResetModel();
}

void HistoryRunsModel::setRows(std::int64_t rows) {
  // The table only grows within a load. If the first page brought 100 rows and the series then
  // counts 250, rows 100 to 249 are inserted and the page already shown, the scroll position and
  // the selection stay. An equal or smaller count changes nothing.
  if (rows <= rows_) return;
  beginInsertRows({}, static_cast<int>(rows_), static_cast<int>(rows) - 1);
  rows_ = rows;
  endInsertRows();
}

// Replaces all counts, keyed by the run's hash, and announces only the Reports column. A run
// without an entry shows an empty cell, so the table can be used before the counts arrive.
void HistoryRunsModel::setReportCounts(std::unordered_map<std::string, std::int64_t> counts) {
  reportCounts_ = std::move(counts);
  if (rows_ > 0) {
    emit dataChanged(index(0, Reports), index(static_cast<int>(rows_) - 1, Reports));
  }
}

void HistoryRunsModel::setPage(std::int64_t page, std::vector<history::StoredEntry> runs) {
  requested_.erase(page);
  // Only the pages near the one last wanted stay: memory stays flat however far one scrolls.
  while (pages_.size() >= kPagesKept) {
    // lastWanted_ is the page that data() last found missing. With pages 0, 1 and 9 held and page
    // 8 wanted last, page 0 goes first, being 8 pages away. Making room before the insertion keeps
    // the map at no more than kPagesKept pages.
    auto farthest = pages_.begin();
    for (auto it = pages_.begin(); it != pages_.end(); ++it) {
      if (std::llabs(it->first - lastWanted_) > std::llabs(farthest->first - lastWanted_)) {
        farthest = it;
      }
    }
    pages_.erase(farthest);
  }
  // Taken before the move, which leaves runs without its entries.
  const std::size_t count = runs.size();
  pages_[page] = std::move(runs);
  // An empty page is kept all the same: Request() then finds it held and does not ask for it over
  // and over.
  if (count == 0) return;
  const int first = static_cast<int>(page * kPage);
  // Clipped to the rows the model has: with 100 rows a page, page 2 starts at row 200, and with
  // 250 rows in all the last row announced is 249.
  const int last = std::min(first + static_cast<int>(count), static_cast<int>(rows_)) - 1;
  if (last >= first) emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
}

// No change is announced, so a failing store is not asked in a loop; the next painting of a row of
// this page asks again.
void HistoryRunsModel::pageFailed(std::int64_t page) {
  // Asked again when it comes into view again.
  requested_.erase(page);
}

// Null when the row's page is not held or is shorter than expected. The pointer leads into the
// held page, so it must not be kept past the next setPage() or reset(), either of which can remove
// that page.
const history::StoredEntry* HistoryRunsModel::run(int row) const {
  const auto it = pages_.find(row / kPage);
  if (it == pages_.end()) return nullptr;
  const std::size_t at = static_cast<std::size_t>(row % kPage);
  return at < it->second.size() ? &it->second[at] : nullptr;
}

void HistoryRunsModel::Request(std::int64_t page) const {
  lastWanted_ = page;
  if (!reader_ || requested_.contains(page) || pages_.contains(page)) return;
  // Marked before the reader is called, because the reader may answer at once through
  // pageFailed(), which takes the mark off. Marked afterwards, such a page would stay requested
  // for good and not be asked for again.
  requested_.insert(page);
  reader_(page);
}

// A valid parent is a cell of the table, and cells have no rows below them.
int HistoryRunsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_);
}

int HistoryRunsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryRunsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_) return {};
  const history::StoredEntry* run = this->run(index.row());
  // Painting is what loads the table: the first display of a row whose page is missing asks for
  // the page and shows a placeholder in the Recorded column. Other roles ask for nothing, so a
  // question about a colour or a size hint starts no read.
  if (!run) {
    if (role != Qt::DisplayRole) return {};
    Request(index.row() / kPage);
    return index.column() == Recorded ? QStringLiteral("…") : QString();
  }
  const history::EntryColumns& c = run->columns;
  const int column = index.column();
  if (column >= Drift && column <= RsdArea) {
    const history::Figure& f = FigureOf(c.figures, column - Drift);
    // A figure without a verdict keeps the view's usual colour; only a judged one turns red or
    // green. A figure that is not present falls through and gets no colour either.
    if (role == Qt::ForegroundRole && f.present) {
      if (f.notJudged) return {};
      return f.failed ? kFailedRed : kPassedGreen;
    }
    if (role != Qt::DisplayRole) return {};
    if (!f.present) return QString();
    // Drift and noise, the columns up to Noise, are written with an exponent, the two RSDs without
    // one.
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
      const auto it = reportCounts_.find(run->hash);
      return it == reportCounts_.end() ? QString() : Q(FormatInteger(it->second));
    }
    default:
      return {};
  }
}

QVariant HistoryRunsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Counted from the newest run: the header shows 1 for row 0. It is the place in the table, not
  // the run's sequence number.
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

THistory::THistory(QWidget* parent)
    : QWidget(parent, Qt::Window), io_(std::make_unique<HistoryIo>(HistoryIo::OnClose::Drop)) {
  setObjectName("History");
  // The program's own font for every part of the window, the details as well.
  setFont(DesignFont(kTahoma, 12));
  // Fits a 1366 x 768 screen with its task bar and the window's frame.
  resize(1100, 660);

  summary_ = new QLabel(this);
  summary_->setObjectName("historySummary");
  summary_->setTextFormat(Qt::PlainText);
  model_ = new HistoryRunsModel(this);
  table_ = new QTableView(this);
  table_->setObjectName("historyRuns");
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Widths from the header texts and typical cells: sizing to the contents would read every
  // row.
  const QFontMetrics metrics = table_->fontMetrics();
  for (int c = 0; c < HistoryRunsModel::ColumnCount; ++c) {
    const QString header = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const QString typical = c == HistoryRunsModel::Recorded ? "00.00.0000 00:00:00 "
                            : c == HistoryRunsModel::User   ? "operator@LAB-PC-00 "
                                                            : "-0.000E-0  FAILED! ";
    table_->setColumnWidth(
        c, std::max(metrics.horizontalAdvance(header), metrics.horizontalAdvance(typical)) + 16);
  }
  table_->verticalHeader()->setMinimumWidth(metrics.horizontalAdvance("0000000") + 8);

  // The charts: the combined figures, and per peak.
  tabs_ = new QTabWidget(this);
  auto* combined = new QWidget(tabs_);
  auto* grid = new QGridLayout(combined);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->setSpacing(4);
  // The order is that of the switch in FigureOf() and of the choice in ShowSeries(), which both go
  // by the chart's number.
  const struct {
    const char* title;
    TrendChart::Style style;
  } charts[] = {
      {QT_TR_NOOP("Drift, AU/h"), {TrendChart::Form::Scientific, 3, true}},
      {QT_TR_NOOP("Noise, AU"), {TrendChart::Form::Scientific, 3, false}},
      {QT_TR_NOOP("Combined RSD of retention time, %"), {TrendChart::Form::Fixed, 3, false}},
      {QT_TR_NOOP("Combined RSD of area, %"), {TrendChart::Form::Fixed, 3, false}}};
  for (int i = 0; i < 4; ++i) {
    auto* chart = new TrendChart(tr(charts[i].title), charts[i].style, combined);
    chart->setObjectName(QStringLiteral("trend%1").arg(i));
    grid->addWidget(chart, i / 2, i % 2);
    charts_.push_back(chart);
    // Charts run from the oldest point to the newest and the table from the newest row to the
    // oldest, so the number is mirrored: with 10 runs, point 0 is row 9 and point 9 is row 0.
    connect(chart, &TrendChart::pointClicked, this, [this, chart](int point) {
      lastChart_ = chart;
      selectRun(runCount() - 1 - point);
    });
    connect(chart, &TrendChart::exportRequested, this, [this, chart] {
      lastChart_ = chart;
      exportChartAs(*chart);
    });
  }
  tabs_->addTab(combined, tr("Combined"));
  auto* perPeak = new QWidget(tabs_);
  auto* peakGrid = new QGridLayout(perPeak);
  peakGrid->setContentsMargins(2, 2, 2, 2);
  peakGrid->setSpacing(4);
  for (int i = 0; i < 6; ++i) {
    auto* chart = new TrendChart(tr(kPeakCharts[i].title), kPeakCharts[i].style, perPeak);
    chart->setObjectName(QStringLiteral("peakTrend%1").arg(i));
    peakGrid->addWidget(chart, i / 3, i % 3);
    peakCharts_.push_back(chart);
    connect(chart, &TrendChart::exportRequested, this, [this, chart] {
      lastChart_ = chart;
      exportChartAs(*chart);
    });
    connect(chart, &TrendChart::pointClicked, this, [this, chart](int point) {
      lastChart_ = chart;
      // A point here counts within peakRuns_, which holds only part of the history; its index
      // leads back to the place in the whole series, which is then mirrored. With 100 runs, index
      // 40 is row 59.
      if (point >= 0 && static_cast<std::size_t>(point) < peakRuns_.size()) {
        selectRun(runCount() - 1 -
                  static_cast<int>(peakRuns_[static_cast<std::size_t>(point)].index));
      }
    });
  }
  tabs_->addTab(perPeak, tr("Per peak"));
  // The per-peak charts need the recorded contents of many runs, so these are read only when the
  // tab is first opened. peaksWanted_ then stays set until the next load, and changes of the range
  // read again through ApplyRange().
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
    if (tab == 1 && !peaksWanted_) ReadPeaks();
  });

  details_ = new QPlainTextEdit(this);
  details_->setObjectName("historyDetails");
  details_->setReadOnly(true);
  // Columns of the details line up: the program's fixed-pitch choice, never a serif fallback.
  QFont fixed(QStringLiteral("Liberation Mono"));
  fixed.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"),
                     QStringLiteral("DejaVu Sans Mono")});
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFixedPitch(true);
  fixed.setPixelSize(12);
  details_->setFont(fixed);
  details_->setLineWrapMode(QPlainTextEdit::NoWrap);

  // Filter and chart commands above the charts.
  from_ = new QDateEdit(this);
  from_->setObjectName("historyFrom");
  to_ = new QDateEdit(this);
  to_->setObjectName("historyTo");
  for (QDateEdit* edit : {from_, to_}) {
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
  }
  auto* allDates = new QPushButton(tr("All dates"), this);
  axis_ = new QComboBox(this);
  axis_->setObjectName("historyAxis");
  axis_->addItem(tr("Time axis"));
  axis_->addItem(tr("Run number axis"));
  peak_ = new QComboBox(this);
  peak_->setObjectName("historyPeak");
  for (int k = 1; k <= 3; ++k) peak_->addItem(tr("Peak %1").arg(Q(FormatInteger(k))));
  auto* chartButton = new QPushButton(tr("Export chart..."), this);
  chartButton->setObjectName("btnExportChart");
  auto* printButton = new QPushButton(tr("Print trend report..."), this);
  printButton->setObjectName("btnPrintTrends");
  auto* filters = new QHBoxLayout;
  filters->addWidget(new QLabel(tr("From"), this));
  filters->addWidget(from_);
  filters->addWidget(new QLabel(tr("to"), this));
  filters->addWidget(to_);
  filters->addWidget(allDates);
  filters->addSpacing(12);
  filters->addWidget(axis_);
  filters->addWidget(peak_);
  filters->addStretch(1);
  filters->addWidget(chartButton);
  filters->addWidget(printButton);
  auto* chartsBox = new QWidget(this);
  auto* chartsLayout = new QVBoxLayout(chartsBox);
  chartsLayout->setContentsMargins(0, 0, 0, 0);
  chartsLayout->addLayout(filters);
  chartsLayout->addWidget(tabs_, 1);

  auto* lower = new QSplitter(Qt::Horizontal, this);
  lower->addWidget(chartsBox);
  lower->addWidget(details_);
  lower->setStretchFactor(0, 3);
  lower->setStretchFactor(1, 2);
  lower->setSizes({700, 380});
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(table_);
  split->addWidget(lower);
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);
  split->setSizes({220, 380});

  auto* exportButton = new QPushButton(tr("Export CSV..."), this);
  exportButton->setObjectName("btnExportCsv");
  auto* closeButton = new QPushButton(tr("Close"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(exportButton);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(split, 1);
  layout->addLayout(buttons);

  connect(exportButton, &QPushButton::clicked, this, [this] { exportCsvClick(); });
  connect(chartButton, &QPushButton::clicked, this, [this] { exportChartClick(); });
  connect(printButton, &QPushButton::clicked, this, [this] { printClick(); });
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(allDates, &QPushButton::clicked, this, [this] { setDateRange({}, {}); });
  connect(from_, &QDateEdit::dateChanged, this, [this] { ApplyRange(); });
  connect(to_, &QDateEdit::dateChanged, this, [this] { ApplyRange(); });
  // This and the next connection are made after the boxes have been filled: the first item added
  // becomes the current one and would call the handlers while the window is still being built.
  connect(axis_, &QComboBox::currentIndexChanged, this, [this](int index) {
    setAxis(index == 1 ? TrendChart::Axis::RunNumber : TrendChart::Axis::Time);
  });
  connect(peak_, &QComboBox::currentIndexChanged, this, [this](int index) { showPeak(index); });
  AddCloseKeys(this);  // Esc, Ctrl+W
  // A click, the arrow keys and selectRun() all reach the details through this signal. An invalid
  // index comes when the model is reset and is passed over.
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) ShowDetails(current.row());
          });
}

// Defined here, where HistoryIo is a complete type, which the unique_ptr needs in order to delete
// it.
THistory::~THistory() = default;

// The rows known so far: the length of the first page at first, then the whole count once the
// series has come.
int THistory::runCount() const { return static_cast<int>(model_->total()); }

// The series runs from the oldest run to the newest, so with 5 runs row 0 is ids[4]. Before the
// series is here, only rows of a held page have an id. 0 means not known yet, and callers have to
// check for it.
std::int64_t THistory::IdOfRow(int row) const {
  if (seriesLoaded_ && row >= 0 && row < static_cast<int>(series_.size())) {
    return series_.ids[series_.size() - 1 - static_cast<std::size_t>(row)];
  }
  const history::StoredEntry* run = model_->run(row);
  return run ? run->id : 0;
}

// Can be called again at any time, also while an earlier load is still reading. It empties the
// window, then queues three reads in a fixed order: the newest page, the series, the report
// counts. Each result is delivered on the window's thread on its own, so the window fills step by
// step.
void THistory::load(const history::Location& where, const QString& serialNumber) {
  // Each result carries the generation it was asked under and is thrown away when the number has
  // moved on. Without that check, a slow answer for one serial number could fill the table of
  // another.
  const std::uint64_t generation = ++generation_;
  // A reader of its own: the earlier load's reads may still be using theirs.
  reader_ = std::make_shared<HistoryReader>();
  reader_->where = where;
  where_ = where;
  serialNumber_ = serialNumber;
  seriesLoaded_ = false;
  series_ = {};
  peakRuns_.clear();
  peaksWanted_ = false;
  // Cleared because ShowDetails() ignores the row already selected: without this, row 0 of the new
  // history would not open after row 0 of the old one.
  selectedRow_ = -1;
  setWindowTitle(
      tr("History of %1").arg(serialNumber.isEmpty() ? tr("(no serial number)") : serialNumber));
  summary_->setText(tr("Reading the history at %1...").arg(Q(where.Describe())));
  details_->clear();
  for (TrendChart* chart : charts_) {
    chart->setPoints({});
    chart->setNote(tr("Reading the runs..."));
  }
  for (TrendChart* chart : peakCharts_) {
    chart->setPoints({});
    chart->setNote(tr("Shown when this tab is opened"));
  }
  const std::string serial = serialNumber.toStdString();
  // Pages of the table: by the runs' ids once the series is here, the first at once.
  const auto readPage = [this, generation, serial](std::int64_t page) {
    // Pages are read by id and not by offset: with 100 rows a page, page 3 asks for the runs
    // before the id of row 299. For page 0, 0 stands for starting at the newest.
    const std::int64_t before =
        page == 0 ? 0 : IdOfRow(static_cast<int>(page * HistoryRunsModel::kPage) - 1);
    // The id before a later page is not known until the series or the page in front of it has
    // come. The page is handed back instead of queued; asking with 0 would read the newest runs
    // into the wrong place.
    if (page > 0 && before == 0) {
      model_->pageFailed(page);
      return;
    }
    // The reader is shared with the work, so a new load() can replace reader_ while this read is
    // still using the old one. The model is touched only in the returned function, on the window's
    // thread.
    io_->submit([this, reader = reader_, generation, serial, page, before]() -> HistoryIo::Done {
      try {
        std::vector<history::StoredEntry> runs =
            history::RunsPage(reader->Store(), serial, before, HistoryRunsModel::kPage);
        return [this, generation, page, runs = std::move(runs)]() mutable {
          if (generation == generation_) model_->setPage(page, std::move(runs));
        };
      } catch (const std::exception&) {
        reader->Forget();
        return [this, generation, page] {
          if (generation == generation_) model_->pageFailed(page);
        };
      }
    });
  };
  model_->reset(0, DecimalSeparator(), readPage);

  // First the newest page: the table shows at once, whatever the length of the history.
  io_->submit([this, reader = reader_, generation, serial]() -> HistoryIo::Done {
    try {
      std::vector<history::StoredEntry> runs =
          history::RunsPage(reader->Store(), serial, 0, HistoryRunsModel::kPage);
      return [this, generation, runs = std::move(runs)]() mutable {
        if (generation != generation_) return;
        const auto rows = static_cast<std::int64_t>(runs.size());
        // The rows come first because setPage() clips what it announces to the rows the model has.
        model_->setRows(rows);
        model_->setPage(0, std::move(runs));
      };
    } catch (const history::NoHistoryError& e) {
      // No history is an ordinary state, for instance before the first run, so it gets a text of
      // its own instead of the bare error. The table stays at 0 rows.
      reader->Forget();
      // Copied into a string, as the exception and its text are gone by the time this runs on the
      // window's thread.
      return [this, generation, text = std::string(e.what())] {
        if (generation != generation_) return;
        summary_->setText(tr("No runs are recorded: %1").arg(QString::fromUtf8(text.c_str())));
        for (TrendChart* chart : charts_) chart->setNote(tr("No recorded runs"));
      };
    } catch (const std::exception& e) {
      reader->Forget();
      return [this, generation, text = std::string(e.what())] {
        if (generation != generation_) return;
        summary_->setText(QString::fromUtf8(text.c_str()));
        for (TrendChart* chart : charts_) chart->setNote(QString::fromUtf8(text.c_str()));
      };
    }
  });
  // Then every run's figures and time for the charts.
  io_->submit([this, reader = reader_, generation, serial]() -> HistoryIo::Done {
    try {
      history::RunSeries series = history::ReadRunSeries(reader->Store(), serial);
      return [this, generation, series = std::move(series)]() mutable {
        if (generation != generation_) return;
        series_ = std::move(series);
        seriesLoaded_ = true;
        // Adds the rows beyond the first page; their contents follow page by page as they are
        // shown. seriesLoaded_ is set before, so IdOfRow() can already name the id for any page
        // the view asks for.
        model_->setRows(static_cast<std::int64_t>(series_.size()));
        ShowSeries();
      };
    } catch (const std::exception&) {
      // The first read said why; the charts are left as they are.
      reader->Forget();
      return {};
    }
  });
  // And the reports saved from each run, for the table's last column.
  io_->submit([this, reader = reader_, generation, serial]() -> HistoryIo::Done {
    try {
      std::unordered_map<std::string, std::int64_t> reports;
      for (auto& [hash, count] : reader->Store().ReportCounts(serial)) {
        reports.emplace(std::move(hash), count);
      }
      return [this, generation, reports = std::move(reports)]() mutable {
        if (generation == generation_) model_->setReportCounts(std::move(reports));
      };
    } catch (const std::exception&) {
      reader->Forget();
      // An empty result leaves the Reports column blank; the rest of the window does not depend on
      // the counts.
      return {};
    }
  });
}

void THistory::ShowSeries() {
  const std::size_t n = series_.size();
  int failed = 0;
  // Counts runs and not figures: a run that failed both drift and noise adds 1.
  for (const history::SeriesFigures& f : series_.figures) failed += f.AnyFailed() ? 1 : 0;
  for (std::size_t chart = 0; chart < charts_.size(); ++chart) {
    std::vector<TrendChart::Point> points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      const history::SeriesFigures& all = series_.figures[i];
      const history::SeriesFigure& f = chart == 0   ? all.drift
                                       : chart == 1 ? all.noise
                                       : chart == 2 ? all.rsdRetentionTime
                                                    : all.rsdArea;
      points.push_back({f.value, f.limit, f.present, f.failed, series_.times[i], series_.seqs[i]});
    }
    charts_[chart]->setNote(n == 0 ? tr("No recorded runs") : QString());
    charts_[chart]->setPoints(std::move(points));
    charts_[chart]->setSelected(-1);
  }
  // The charts keep what they draw; the figures are not needed twice.
  std::vector<history::SeriesFigures>().swap(series_.figures);
  // From here on series_.figures is empty, while ids, times and seqs stay: the table's pages, the
  // date range and the per-peak charts go on using them.
  summary_->setText(tr("%1 runs recorded, %2 with a failed figure; %3")
                        .arg(Q(FormatInteger(static_cast<long long>(n))), Q(FormatInteger(failed)),
                             Q(where_.Describe())));
  // The date filter spans the runs; setting it shows them all.
  QDate first, last;
  // A time of 0 stands for a run without a usable time and is skipped from both ends. If any run
  // has a time, both searches find one, so checking first alone is enough below.
  for (std::size_t i = 0; i < n && !first.isValid(); ++i) {
    if (series_.times[i] != 0) first = LocalDate(series_.times[i]);
  }
  for (std::size_t i = n; i > 0 && !last.isValid(); --i) {
    if (series_.times[i - 1] != 0) last = LocalDate(series_.times[i - 1]);
  }
  // Each setDate() would otherwise call ApplyRange() on its own, the first time with one new date
  // and one old. Blocked, the range is applied once, at the end.
  const QSignalBlocker blockFrom(from_), blockTo(to_);
  if (first.isValid()) {
    from_->setDate(first);
    to_->setDate(last);
  }
  ApplyRange();
}

// Anything but two valid dates means the whole history, which is how the "All dates" button calls
// it. If the series is not here yet or has no times, the dates in the boxes stay and are applied
// again.
void THistory::setDateRange(const QDate& from, const QDate& to) {
  const QSignalBlocker blockFrom(from_), blockTo(to_);
  if (from.isValid() && to.isValid()) {
    from_->setDate(from);
    to_->setDate(to);
  } else if (seriesLoaded_ && series_.size() > 0 && series_.times.front() != 0) {
    from_->setDate(LocalDate(series_.times.front()));
    to_->setDate(LocalDate(series_.times.back()));
  }
  ApplyRange();
}

void THistory::ApplyRange() {
  const double from = StartOf(from_->date()), to = EndOf(to_->date());
  // Compared by whole local days, so a range that starts on the day of the first run and ends on
  // the day of the last counts as everything, whatever the hours. The combined charts then get 0,
  // 0 instead of the dates.
  const bool everything = seriesLoaded_ && series_.size() > 0 && series_.times.front() != 0 &&
                          LocalDate(series_.times.front()) >= from_->date() &&
                          LocalDate(series_.times.back()) <= to_->date();
  for (TrendChart* chart : charts_) {
    if (everything) {
      chart->setRange(0, 0);
    } else {
      chart->setRange(from, to);
    }
  }
  for (TrendChart* chart : peakCharts_) chart->setRange(from, to);
  // The per-peak charts hold only the runs read for the last range, so a new range needs a new
  // read; the combined charts already have every run.
  if (peaksWanted_) ReadPeaks();
}

void THistory::setAxis(TrendChart::Axis axis) {
  // Called by the combo box and also directly. For a direct call the box is brought into line with
  // its signal blocked, so that it does not call back into this method.
  if (axis_->currentIndex() != (axis == TrendChart::Axis::RunNumber ? 1 : 0)) {
    const QSignalBlocker block(axis_);
    axis_->setCurrentIndex(axis == TrendChart::Axis::RunNumber ? 1 : 0);
  }
  for (TrendChart* chart : charts_) chart->setAxis(axis);
  for (TrendChart* chart : peakCharts_) chart->setAxis(axis);
}

void THistory::ReadPeaks() {
  // Set before the check below: if the tab is opened before the series has come, ShowSeries()
  // later goes through ApplyRange(), which sees the flag and calls this method again.
  peaksWanted_ = true;
  if (!seriesLoaded_) return;  // read once the series is here
  const double from = StartOf(from_->date()), to = EndOf(to_->date());
  // The newest run in the range and the oldest: the recorded contents of at most
  // kPeakRunsRead runs, the newest, are read.
  std::size_t end = series_.size();
  while (end > 0 && series_.times[end - 1] > to) --end;
  // The runs to read are [begin, end) in the series, oldest first. With 8000 runs that all lie in
  // the range, end is 8000 and begin stops at 3000, so the 3000 oldest are left out.
  std::size_t begin = end;
  while (begin > 0 && series_.times[begin - 1] >= from &&
         static_cast<std::int64_t>(end - begin) < kPeakRunsRead) {
    --begin;
  }
  for (TrendChart* chart : peakCharts_) {
    chart->setPoints({});
    chart->setNote(begin == end ? tr("No recorded runs in this range") : tr("Reading the runs..."));
  }
  if (begin == end) return;
  // The id of the first run after the range, so that the query starts just below it: with 10 runs
  // and end = 7 that is ids[7]. When the range reaches the newest run there is none, and 0 is
  // passed as in load().
  const std::int64_t beforeId = end < series_.size() ? series_.ids[end] : 0;
  const std::int64_t count = static_cast<std::int64_t>(end - begin);
  const std::uint64_t generation = generation_;
  io_->submit([this, reader = reader_, generation, beforeId, count, begin,
               serial = serialNumber_.toStdString()]() -> HistoryIo::Done {
    try {
      history::Query q;
      q.serialNumber = serial;
      q.runsOnly = true;
      // RunOfPayload() below needs the recorded contents, which the table's pages do not use.
      q.withPayload = true;
      q.beforeId = beforeId;
      q.limit = count;
      std::vector<history::StoredEntry> entries = reader->Store().Entries(q);
      std::vector<PeakRun> runs;
      runs.reserve(entries.size());
      // Newest first in; oldest first out.
      for (std::size_t k = entries.size(); k-- > 0;) {
        std::optional<history::RunRecord> r = history::RunOfPayload(entries[k].payload);
        if (!r) continue;
        // The entries come newest first, so the place is counted back from the oldest: with begin
        // = 10 and 3 entries, k = 2 gives 10 and k = 0 gives 12. An entry that cannot be read is
        // left out without shifting the others, which keeps each record beside its own time.
        runs.push_back({begin + (entries.size() - 1 - k), std::move(*r)});
      }
      return [this, generation, runs = std::move(runs)]() mutable {
        if (generation != generation_) return;
        peakRuns_ = std::move(runs);
        showPeak(peak_->currentIndex());
      };
    } catch (const std::exception& e) {
      reader->Forget();
      return [this, generation, text = std::string(e.what())] {
        if (generation != generation_) return;
        for (TrendChart* chart : peakCharts_) chart->setNote(QString::fromUtf8(text.c_str()));
      };
    }
  });
}

void THistory::showPeak(int peak) {
  // The combo box reports -1 when nothing is chosen in it.
  if (peak < 0) return;
  if (peak_->currentIndex() != peak) {
    const QSignalBlocker block(peak_);
    peak_->setCurrentIndex(peak);
  }
  for (std::size_t chart = 0; chart < peakCharts_.size(); ++chart) {
    std::vector<TrendChart::Point> points;
    points.reserve(peakRuns_.size());
    for (const PeakRun& run : peakRuns_) {
      TrendChart::Point p =
          PeakPoint(run.record, static_cast<std::size_t>(peak), static_cast<int>(chart));
      // index is a place in series_ and holds only for the series it was made from; load() clears
      // peakRuns_ together with series_ for that reason.
      p.time = series_.times[run.index];
      p.seq = series_.seqs[run.index];
      points.push_back(p);
    }
    // The points are passed on even if none has a value; the note then says why the chart looks
    // empty.
    const bool any = std::any_of(points.begin(), points.end(),
                                 [](const TrendChart::Point& p) { return p.present; });
    peakCharts_[chart]->setNote(any ? QString() : tr("Not recorded for these runs"));
    peakCharts_[chart]->setPoints(std::move(points));
  }
}

// Covers everything queued on the I/O thread, so an export started by exportCsvClick() is waited
// for as well as the reads.
bool THistory::waitForReads(int msecs) { return io_->waitForIdle(msecs); }

void THistory::selectRun(int row) {
  if (row < 0 || row >= runCount()) return;
  table_->selectRow(row);
  table_->scrollTo(model_->index(row, 0));
  // When selectRow() has changed the current row, the signal has already shown it and this call
  // returns at once.
  ShowDetails(row);
}

QString THistory::detailsText() const { return details_->toPlainText(); }
QString THistory::summaryText() const { return summary_->text(); }

void THistory::ShowDetails(int row) {
  if (row < 0 || row >= runCount() || row == selectedRow_) return;
  // Remembered before the read is queued, as the delivery compares its row with it.
  selectedRow_ = row;
  for (TrendChart* chart : charts_) chart->setSelected(ChartIndexOfRow(row));
  const std::int64_t id = IdOfRow(row);
  if (id == 0) return;  // its page is on its way; the selection shows it then
  details_->setPlainText(tr("Reading the run..."));
  const std::uint64_t generation = generation_;
  // Read here and handed over as a value, so the text is made on the I/O thread without asking the
  // regional settings there.
  const char sep = DecimalSeparator();
  io_->submit([this, reader = reader_, generation, id, row, sep]() -> HistoryIo::Done {
    QString text;
    try {
      history::HistoryStore& store = reader->Store();
      const std::optional<history::StoredEntry> entry = store.EntryWithId(id);
      // An entry that is not in the store and one whose contents cannot be read end the same way,
      // in the text below.
      const std::optional<history::RunRecord> run =
          entry ? history::RunOfPayload(entry->payload) : std::nullopt;
      text = run ? Q(RunDetailsText(*run, store.ReportsOfRun(entry->hash), sep))
                 : tr("The recorded contents of this run cannot be read.");
    } catch (const std::exception& e) {
      reader->Forget();
      text = QString::fromUtf8(e.what());
    }
    return [this, generation, row, text] {
      // Moving quickly through the table queues one read for each row; only the text of the row
      // still selected, in the same load, is shown.
      if (generation == generation_ && row == selectedRow_) details_->setPlainText(text);
    };
  });
}

QString THistory::suggestedFileName(const QString& extension) const {
  QString serial = serialNumber_;
  // Characters no file system takes.
  serial.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), "_");
  // An empty serial number gives the word "history" in its place. One such as "A/12:3" becomes
  // "A_12_3" above.
  if (serial.isEmpty()) serial = QStringLiteral("history");
  return tr("History %1 %2").arg(serial, QDate::currentDate().toString(Qt::ISODate)) + "." +
         extension;
}

namespace {

// Reads every entry of the serial number and writes the CSV; runs on the window's thread.
void WriteCsv(const history::Location& where, const std::string& serial, const QString& path,
              const history::CsvForm& form) {
  // Opens a store of its own and uses no member of the window, so it can run on whichever thread
  // calls it: exportCsvClick() queues it on the I/O thread, while exportCsv() runs it on its
  // caller's.
  history::Query query;
  query.serialNumber = serial;
  const std::unique_ptr<history::HistoryStore> store =
      history::OpenStore(where, history::OpenMode::ReadOnly);
  std::vector<history::StoredEntry> entries = store->Entries(query);
  // Has to come before GroupRuns(), which takes the entries over.
  history::FillSignaturePayloads(*store, entries);
  const std::string csv = history::RunsCsv(history::GroupRuns(std::move(entries)), form);
  QFile file(path);
  // A spreadsheet of the region reads the texts as UTF-8 by the mark.
  const QByteArray mark = form.field == ',' ? QByteArray() : QByteArray("\xEF\xBB\xBF");
  // QFile buffers what is written, so a full disk may show only at flush(); the three checks
  // together catch a file that cannot be opened, is cut short or cannot be finished.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(mark + QByteArray::fromStdString(csv)) !=
          mark.size() + static_cast<qint64>(csv.size()) ||
      !file.flush()) {
    throw std::runtime_error("Cannot write " + QDir::toNativeSeparators(path).toStdString() + ": " +
                             file.errorString().toStdString());
  }
}

}  // namespace

// Returns when the file is written and throws when it cannot be; exportCsvClick() is the way that
// does not hold up the window.
void THistory::exportCsv(const QString& path, const history::CsvForm& form) const {
  WriteCsv(where_, serialNumber_.toStdString(), path, form);
}

void THistory::exportCsvClick() {
  int filterIndex = 0;
  // Serves as the decimal sign of the regional form, whose fields are parted by ";". Should the
  // region's decimal sign itself be ";", that form uses "," instead, as one sign cannot do both
  // jobs.
  const char decimal = DecimalSeparator();
  const QString regional =
      tr("CSV for a spreadsheet of the regional settings (\";\" and \"%1\")|*.csv")
          .arg(QChar::fromLatin1(decimal));
  const QString machine = tr("CSV for programs (\",\" and \".\")|*.csv");
  const QString folder = exportFolder_.isEmpty() ? QDir::homePath() : exportFolder_;
  const QString path =
      Dialogs::saveFile(this, tr("Export the history"),
                        QDir(folder).filePath(suggestedFileName(QStringLiteral("csv"))),
                        QtFileFilter(regional + "|" + machine), &filterIndex);
  if (path.isEmpty()) return;
  // The first filter is the regional form (the dialog counts from 1).
  const history::CsvForm form = filterIndex == 2
                                    ? history::CsvForm{',', '.'}
                                    : history::CsvForm{';', decimal == ';' ? ',' : decimal};
  // The serial number, the location and the path are copied into the work: the window may load
  // another history while the export waits, and this one still writes and names the history it was
  // asked for.
  const QString serial = serialNumber_;
  io_->submit([this, where = where_, path, form, serial]() -> HistoryIo::Done {
    QString problem;
    try {
      WriteCsv(where, serial.toStdString(), path, form);
    } catch (const std::exception& e) {
      problem = QString::fromUtf8(e.what());
    }
    return [this, path, problem, serial] {
      if (!problem.isEmpty()) {
        Dialogs::error(this, problem);
        return;
      }
      // Remembered only after a successful export, so the next dialog opens in a folder that could
      // be written to.
      exportFolder_ = QFileInfo(path).absolutePath();
      Dialogs::message(
          this, QApplication::applicationName(),
          tr("The history of %1 was exported to\n%2").arg(serial, QDir::toNativeSeparators(path)));
    };
  });
}

std::vector<TrendChart*> THistory::VisibleCharts() const {
  return tabs_->currentIndex() == 1 ? peakCharts_ : charts_;
}

// The ending of the path decides: ".pdf" in any case gives a PDF, everything else a PNG of 900 x
// 480 pixels. Throws when the file cannot be written.
void THistory::exportChart(const TrendChart& chart, const QString& path) const {
  const QSize size(900, 480);
  if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    QPdfWriter pdf(path);
    pdf.setTitle(chart.title());
    pdf.setCreator(QStringLiteral("Valdix"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    // Set before painting begins, since the page's size in pixels, and with it the size of the
    // chart's texts, follows from it.
    pdf.setResolution(96);
    QPainter painter;
    if (!painter.begin(&pdf)) {
      throw std::runtime_error("Cannot write " + QDir::toNativeSeparators(path).toStdString());
    }
    const QRect page = painter.viewport();
    // Keeps the 900 x 480 shape of the PNG: a page 1050 wide gives a chart 560 high. The height is
    // held to the page's own.
    chart.render(painter,
                 QRect(0, 0, page.width(), std::min(page.height(), page.width() * 8 / 15)));
    painter.end();
    return;
  }
  QImage image(size, QImage::Format_RGB32);
  // A new QImage has undefined contents, so the background has to be painted before the chart.
  image.fill(Qt::white);
  {
    // In a block of its own so that the painter is finished before the image is saved.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    chart.render(painter, image.rect());
  }
  if (!image.save(path, "PNG")) {
    throw std::runtime_error("Cannot write " + QDir::toNativeSeparators(path).toStdString());
  }
}

void THistory::exportChartClick() {
  // The chart of the tab shown that was clicked last, else its first.
  const std::vector<TrendChart*> charts = VisibleCharts();
  const TrendChart* chart = charts.front();
  // The chart clicked last may be on the other tab; it is taken only if it is among those now
  // shown.
  if (std::find(charts.begin(), charts.end(), lastChart_) != charts.end()) chart = lastChart_;
  exportChartAs(*chart);
}

void THistory::exportChartAs(const TrendChart& chart) {
  int filterIndex = 0;
  const QString folder = exportFolder_.isEmpty() ? QDir::homePath() : exportFolder_;
  const QString path =
      Dialogs::saveFile(this, tr("Export the chart \"%1\"").arg(chart.title()),
                        QDir(folder).filePath(suggestedFileName(QStringLiteral("png"))),
                        QtFileFilter(tr("PNG image|*.png|PDF document|*.pdf")), &filterIndex);
  if (path.isEmpty()) return;
  QString target = path;
  // exportChart() goes by the ending alone, so a name without ".pdf" gets it when the PDF filter
  // was chosen; "a.png" becomes "a.png.pdf".
  if (filterIndex == 2 && !target.endsWith(".pdf", Qt::CaseInsensitive)) target += ".pdf";
  try {
    exportChart(chart, target);
    exportFolder_ = QFileInfo(target).absolutePath();
  } catch (const std::exception& e) {
    Dialogs::error(this, QString::fromUtf8(e.what()));
  }
}

void THistory::printReport(QPrinter& printer) const {
  // One page: a heading, the summary and range, then the charts of the tab shown.
  printer.setPageOrientation(QPageLayout::Landscape);
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("The printer cannot be used");
  const QRect page = painter.viewport();
  // Everything below is laid out on a page 1100 units wide, whatever the printer's resolution: a
  // page 13200 pixels wide gives a scale of 12, and 9000 pixels of height become 750 units.
  const double scale = page.width() / 1100.0;
  painter.scale(scale, scale);
  const QRect area(0, 0, 1100, static_cast<int>(page.height() / scale));
  QFont heading = font();
  // Pixel sizes grow with the painter's scale as the positions do; point sizes would follow the
  // printer's resolution as well and no longer fit the fixed lines.
  heading.setPixelSize(18);
  heading.setBold(true);
  painter.setFont(heading);
  painter.drawText(QRect(0, 0, area.width(), 26), Qt::AlignLeft, windowTitle());
  QFont body = font();
  body.setPixelSize(12);
  painter.setFont(body);
  const QString range = tr("Runs recorded from %1 to %2; printed %3")
                            .arg(ShortDateText(QDateTime(from_->date(), QTime(0, 0))),
                                 ShortDateText(QDateTime(to_->date(), QTime(0, 0))),
                                 ShortDateText(QDateTime::currentDateTime()));
  painter.drawText(QRect(0, 28, area.width(), 18), Qt::AlignLeft, summary_->text());
  painter.drawText(QRect(0, 46, area.width(), 18), Qt::AlignLeft, range);
  const std::vector<TrendChart*> charts = VisibleCharts();
  // Four charts stand in 2 columns, six in 3, and the rounded-up division gives 2 rows for both.
  // On a page 750 units high each row gets (750 - 70) / 2 = 340, of which 8 are the gap.
  const int columns = charts.size() > 4 ? 3 : 2;
  const int count = static_cast<int>(charts.size());
  const int rows = (count + columns - 1) / columns;
  const int top = 70;
  const int w = area.width() / columns, h = (area.height() - top) / rows;
  for (std::size_t i = 0; i < charts.size(); ++i) {
    const int c = static_cast<int>(i) % columns, r = static_cast<int>(i) / columns;
    charts[i]->render(painter, QRect(c * w, top + r * h, w - 8, h - 8));
  }
  painter.end();
}

void THistory::printClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  try {
    printReport(printer);
  } catch (const std::exception& e) {
    Dialogs::error(this, QString::fromUtf8(e.what()));
  }
}

// Builds the whole text of the details pane from the record and its report entries, without the
// store or the window, so it can run on the I/O thread. The columns line up only in a fixed-pitch
// font, and sep is the decimal sign for the figures.
std::string RunDetailsText(const history::RunRecord& run,
                           const std::vector<history::StoredEntry>& reports, char sep) {
  std::string out;
  const int offset = run.context.utcOffsetMinutes;
  // The sign is written apart from the digits: an offset of -330 gives "-5:30". Dividing the
  // negative number itself would put a second minus before the minutes, and -30 would lose its
  // sign in the hours.
  const int magnitude = offset < 0 ? -offset : offset;
  std::string minutes = FormatInteger(magnitude % 60);
  if (minutes.size() < 2) minutes.insert(minutes.begin(), '0');
  out += Padded(HistoryDetails::tr("Recorded"), 13) + run.context.recordedUtc +
         T(HistoryDetails::tr(" (local UTC")) + (offset < 0 ? "-" : "+") +
         FormatInteger(magnitude / 60) + ":" + minutes + ")\n";
  out += Padded(HistoryDetails::tr("By"), 13) +
         T(HistoryDetails::tr("%1 on %2").arg(Q(run.context.user), Q(run.context.host))) +
         ", Valdix " + run.context.programVersion + "\n";
  out += Padded(HistoryDetails::tr("Serial no."), 13) + run.serialNumber + "\n\n" +
         T(HistoryDetails::tr("Verdicts")) + "\n";
  const struct {
    const char* name;
    // A reference and not a copy: the loop below recognises the drift by its address to add the
    // uncertainty, which a copy would not match.
    const history::Figure& f;
    bool exponent;
  } figures[] = {
      {QT_TRANSLATE_NOOP("HistoryDetails", "Drift, AU/h"), run.figures.drift, true},
      {QT_TRANSLATE_NOOP("HistoryDetails", "Noise, AU"), run.figures.noise, true},
      {QT_TRANSLATE_NOOP("HistoryDetails", "RSD time, %"), run.figures.rsdRetentionTime, false},
      {QT_TRANSLATE_NOOP("HistoryDetails", "RSD area, %"), run.figures.rsdArea, false}};
  for (const auto& f : figures) {
    // A figure that was not computed gets one line without a limit or a verdict.
    if (!f.f.present) {
      out += "  " + Padded(HistoryDetails::tr(f.name), 17) + T(HistoryDetails::tr("not computed")) +
             "\n";
      continue;
    }
    const auto number = [&](double v) { return history::FigureValueText(v, f.exponent, sep); };
    out += "  " + Padded(HistoryDetails::tr(f.name), 17) + number(f.f.value);
    if (&f.f == &run.figures.drift && std::isfinite(run.driftUncertainty)) {
      out += " \xC2\xB1 " + FormatExponent(run.driftUncertainty, 3, 1, sep);
    }
    out += "\n    " + T(HistoryDetails::tr("limit")) + " " + number(f.f.limit) + "  " +
           history::VerdictText(f.f) + "\n";
  }
  if (!run.perPeak.empty()) {
    out += "\n" + Padded(HistoryDetails::tr("Peaks"), 13) +
           Padded(HistoryDetails::tr("t, min"), 10) + Padded(HistoryDetails::tr("RSD t, %"), 11) +
           Padded(HistoryDetails::tr("S, AU*ul"), 12) + T(HistoryDetails::tr("RSD S, %")) + "\n";
    for (std::size_t k = 0; k < run.perPeak.size(); ++k) {
      const history::PeakEntry& p = run.perPeak[k];
      out += "  " + FormatInteger(static_cast<long long>(k) + 1) + "          " +
             FormatFixed(p.meanRetentionTime, 5, 3, sep) + "     " +
             FormatFixed(p.rsdRetentionTime, 3, 3, sep) + "      " +
             FormatFixed(p.meanArea, 6, 3, sep) + "     " + FormatFixed(p.rsdArea, 3, 3, sep) +
             "\n";
    }
  }
  if (run.suitability.present) {
    out += "\n" + T(HistoryDetails::tr("Suitability")) + "  " +
           SuitabilityVerdictWord(run.suitability.verdict) + "\n";
    out += "  " + Padded(HistoryDetails::tr("Peak"), 7) + "N           As       Rs       S/N\n";
    const auto cell = [&](const history::SuitabilityFigure& f, int decimals) {
      // A value that is not finite is shown as "-", and "!" marks a failed one.
      std::string text =
          std::isfinite(f.value) ? FormatFixed(f.value, 15, decimals, sep) : std::string("-");
      if (f.verdict == "failed") text += "!";
      // Filled to 9 characters, or to one more than the text if it is longer, so that a space
      // always follows: "2.5!" becomes 9 characters, a text of 10 becomes 11.
      text.resize(std::max<std::size_t>(text.size() + 1, 9), ' ');
      return text;
    };
    for (std::size_t k = 0; k < run.suitability.peaks.size(); ++k) {
      const history::PeakSuitabilityEntry& p = run.suitability.peaks[k];
      out += "  " + FormatInteger(static_cast<long long>(k) + 1) + "      " + cell(p.plates, 0) +
             "   " + cell(p.symmetry, 2) + cell(p.resolution, 2) + cell(p.signalToNoise, 1) + "\n";
    }
  }
  out += "\n" + T(HistoryDetails::tr("Input files")) + "\n";
  for (const history::FileEntry& f : run.files) {
    out += "  " + f.path + "\n    ";
    // A vial number of -1 marks the detector's record, which belongs to no vial.
    out += f.vial == -1 ? T(HistoryDetails::tr("detector record"))
                        : T(HistoryDetails::tr("vial %1").arg(f.vial));
    out += T(HistoryDetails::tr(", status %1").arg(f.status));
    // A file that could not be read has no size or digest worth showing, so the line says only
    // that.
    out += f.readable ? T(HistoryDetails::tr(", %1 bytes, SHA-256 %2")
                              .arg(Q(Size(f.sizeBytes)), Q(f.sha256Hex)))
                      : T(HistoryDetails::tr(", could not be read"));
    out += "\n";
  }
  out += "\n" + T(HistoryDetails::tr("Settings")) + "\n";
  for (const auto& [name, value] : run.settings) {
    out.append("  ").append(name).append(" = ").append(value).append("\n");
  }
  out += "\n" + T(HistoryDetails::tr("Reports saved")) + "\n";
  if (reports.empty()) out += "  " + T(HistoryDetails::tr("none")) + "\n";
  for (const history::StoredEntry& e : reports) {
    // If a report's own record cannot be read, its path is shown as "?"; the time and the digest
    // come from the entry's columns and still appear.
    const std::optional<history::ReportRecord> r = history::ReportOfPayload(e.payload);
    out += "  " + (r ? r->path : std::string("?")) + "\n    " + e.columns.recordedUtc +
           ", SHA-256 " + e.columns.reportSha256 + "\n";
  }
  return out;
}

}  // namespace valdix
