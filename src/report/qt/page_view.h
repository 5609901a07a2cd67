// SPDX-License-Identifier: GPL-3.0-or-later
// The scrolling page area of the preview window: the prepared pages drawn by the one
// renderer, zoomed by a factor, to the page width, to the whole page, or several pages side
// by side.
#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QRect>
#include <vector>

#include "report/document.h"

namespace valdix {

class PageView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  enum class Mode { Factor, PageWidth, WholePage, ManyPages };

  explicit PageView(QWidget* parent = nullptr);

  // The pages to show; the view keeps the pointer, the caller keeps the pages alive and
  // calls again whenever they change.
  void setPages(const std::vector<ReportPage>* pages);
  int pageCount() const;
  // Shown in the middle of the area while there is no page.
  void setEmptyText(const QString& text);

  void setMode(Mode mode);
  Mode mode() const { return mode_; }
  void setFactor(double factor);  // 1.0 is the paper's own size on the screen
  // The zoom at which the pages are shown now (the factor, or what the mode works out).
  double zoom() const { return zoom_; }

  // While locked the view takes no input and repaints nothing.
  void setLocked(bool locked);
  bool isLocked() const { return locked_; }

  // Where page `index` is drawn, in viewport coordinates.
  QRect pageRect(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // The pages can be dragged with the mouse, as on a desk.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void relayout();
  double pixelsPerMm() const;
  double zoomFor(QSize room) const;
  const QPixmap& pagePixmap(int index, QSize size);

  const std::vector<ReportPage>* pages_ = nullptr;
  Mode mode_ = Mode::Factor;
  double factor_ = 1.0;
  double zoom_ = 1.0;
  bool locked_ = false;
  QString emptyText_;
  QPoint dragFrom_;
  bool dragging_ = false;
  std::vector<QRect> rects_;  // content coordinates
  QSize content_;
  std::vector<QPixmap> cache_;
  double cacheZoom_ = 0;
  double cacheRatio_ = 0;
};

}  // namespace valdix
