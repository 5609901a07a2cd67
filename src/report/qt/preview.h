// SPDX-License-Identifier: GPL-3.0-or-later
// The print preview window: shows the prepared report pages, zooms them, prints them on a
// chosen printer and saves them as RTF, PDF or HTML. It owns the report document for the
// whole program run.
#pragma once

#include <QMainWindow>
#include <QString>
#include <utility>

#include "report/document.h"
#include "report/export.h"
#include "report/qt/report_export.h"

class QButtonGroup;
class QComboBox;
class QToolBar;
class QToolButton;

namespace valdix {

class PageView;

class TPreview : public QMainWindow {
  Q_OBJECT

 public:
  enum class ZoomMode { Factor, PageWidth, WholePage, ManyPages };

  // Builds the report document from the page designs; throws if a design does not parse.
  explicit TPreview(QWidget* parent = nullptr);
  ~TPreview() override;

  ReportDocument& report() { return report_; }
  const ReportDocument& report() const { return report_; }

  // Clears the printer list and fills it with the installed printers in the platform's
  // order; the text becomes the first name (empty without printers).
  void refillPrinterList();
  void setPageVisible(const QString& name, bool visible);

  void setZoomMode(ZoomMode mode);
  ZoomMode zoomMode() const;
  // The zoom the pages are shown at (1.1 after btnZoom100; worked out in the other modes).
  double zoomFactor() const;

  // Prepares the visible pages with the current date and time, replacing any report
  // prepared before, and shows them. With no visible page the prepared report is empty and
  // the page area says so.
  void prepareReport();
  const PreparedReport& prepared() const { return prepared_; }
  // What the next prepared report records of its inputs (files, settings, version) in the
  // saved PDF; the print command sets it for every run.
  void setTrace(ReportTrace trace) { trace_ = std::move(trace); }
  const ReportTrace& trace() const { return trace_; }
  // The history entry of the run shown, once it is recorded (after the report was prepared):
  // a prepared report is prepared again, so that its pages name the entry.
  void setHistoryEntry(const std::string& hash, std::int64_t seq, const HistoryAnchor& head);

  // The print printer, as PrinterListSelect last set it.
  QString printPrinter() const { return printPrinter_; }
  bool isLocked() const;

 public slots:
  void btnZoom100Click();
  void btnZoomWidthClick();
  void btnZoomFitClick();
  void btnPrintClick();
  void btnSaveReportClick();
  void btnCloseClick();
  void PrinterListSelect(int index);

 signals:
  void lockedChanged(bool locked);
  // A report file has been written from the prepared report.
  void reportSaved(const QString& path, valdix::ReportFormat format);

 private:
  class Lock;
  void Hint_Filler();
  void setLocked(bool locked);

  ReportDocument report_;
  PreparedReport prepared_;
  ReportTrace trace_;
  QString printPrinter_;
  QString saveTitle_;
  QString saveFilter_;
  QString saveFolder_;
  int saveFilterIndex_ = 0;  // from 1; 0 before the first save

  QToolBar* ToolBar1 = nullptr;
  QToolButton* btnZoom100 = nullptr;
  QToolButton* btnZoomWidth = nullptr;
  QToolButton* btnZoomFit = nullptr;
  QButtonGroup* zoomGroup_ = nullptr;
  QComboBox* PrinterList = nullptr;
  QToolButton* btnPrint = nullptr;
  QToolButton* btnSaveReport = nullptr;
  QToolButton* btnClose = nullptr;
  PageView* frxPreview1 = nullptr;
};

}  // namespace valdix
