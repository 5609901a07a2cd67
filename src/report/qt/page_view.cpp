// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/qt/page_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "report/qt/renderer.h"

namespace valdix {
namespace {

constexpr int kMargin = 12;  // around the pages
constexpr int kGap = 12;     // between pages
// Both limits apply to a factor set by the caller and to a zoom worked out from the window. The
// lower one is above zero, so the layout never scales by zero or a negative number.
constexpr double kMinZoom = 0.05;
constexpr double kMaxZoom = 8.0;
const QColor kBackground(0x80, 0x80, 0x80);
const QColor kShadow(0x40, 0x40, 0x40);

}  // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent covers the whole viewport itself, so Qt need not fill it first.
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void PageView::setPages(const std::vector<ReportPage>* pages) {
  pages_ = pages;
  // The cache is checked against zoom, pixel ratio and page count only. New pages with the same
  // three values would otherwise show the old pixmaps.
  cache_.clear();
  relayout();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

int PageView::pageCount() const { return pages_ ? static_cast<int>(pages_->size()) : 0; }

void PageView::setEmptyText(const QString& text) {
  emptyText_ = text;
  viewport()->update();
}

void PageView::setMode(Mode mode) {
  mode_ = mode;
  relayout();
}

// The factor decides the zoom only in Mode::Factor or with no pages; in the other modes it is kept
// for later.
void PageView::setFactor(double factor) {
  factor_ = std::clamp(factor, kMinZoom, kMaxZoom);
  relayout();
}

void PageView::setLocked(bool locked) {
  if (locked == locked_) return;
  locked_ = locked;
  setEnabled(!locked);
  // update() does nothing while updates are disabled, so they are enabled again before the
  // relayout and repaint below.
  viewport()->setUpdatesEnabled(!locked);
  if (!locked) {
    relayout();
    viewport()->update();
  }
}

// Screen pixels per millimetre at zoom 1: 96 dpi gives about 3.78, so a 210 mm wide page takes 794
// pixels.
double PageView::pixelsPerMm() const { return logicalDpiX() / 25.4; }

double PageView::zoomFor(QSize room) const {
  // Without pages the sizes below would stay 0 and be divided by.
  if (mode_ == Mode::Factor || pageCount() == 0) return factor_;
  double widest = 0, tallest = 0, rowWidth = 0;
  for (const ReportPage& page : *pages_) {
    widest = std::max(widest, page.paperWidthMm);
    tallest = std::max(tallest, page.paperHeightMm);
    rowWidth += page.paperWidthMm;
  }
  const double ppm = pixelsPerMm();
  // A window smaller than its margins still counts as 1 pixel, which keeps the zoom positive until
  // the clamp.
  const double roomW = std::max(1, room.width() - 2 * kMargin);
  const double roomH = std::max(1, room.height() - 2 * kMargin);
  double zoom = factor_;
  switch (mode_) {
    case Mode::PageWidth:
      zoom = roomW / (widest * ppm);
      break;
    case Mode::WholePage:
      zoom = std::min(roomW / (widest * ppm), roomH / (tallest * ppm));
      break;
    case Mode::ManyPages: {
      // Gaps keep their pixel width at every zoom, so they come off the room before dividing.
      // Three pages lose 24 pixels here.
      const double gaps = kGap * (pageCount() - 1);
      zoom = std::min(std::max(1.0, roomW - gaps) / (rowWidth * ppm), roomH / (tallest * ppm));
      break;
    }
    case Mode::Factor:
      break;
  }
  return std::clamp(zoom, kMinZoom, kMaxZoom);
}

void PageView::relayout() {
  // The size the viewport would have without scroll bars. Setting the ranges below can show or
  // hide a bar and come back here through resizeEvent; starting from this size gives the same
  // layout again.
  const QSize full = maximumViewportSize();
  const int scrollBarWidth = verticalScrollBar()->sizeHint().width();
  const int scrollBarHeight = horizontalScrollBar()->sizeHint().height();

  const auto layoutFor = [&](QSize room) {
    zoom_ = zoomFor(room);
    rects_.clear();
    const double ppm = pixelsPerMm() * zoom_;
    const bool row = mode_ == Mode::ManyPages;
    int x = kMargin, y = kMargin, width = 0, height = 0;
    for (int i = 0; i < pageCount(); ++i) {
      const ReportPage& page = (*pages_)[static_cast<std::size_t>(i)];
      const QSize size(static_cast<int>(std::lround(page.paperWidthMm * ppm)),
                       static_cast<int>(std::lround(page.paperHeightMm * ppm)));
      rects_.emplace_back(QPoint(x, y), size);
      if (row) {
        x += size.width() + kGap;
        // x already stands one gap past the page, so that gap is exchanged for the closing margin:
        // 12 + 794 + 12 = 818, less 12, plus 12.
        width = x - kGap + kMargin;
        height = std::max(height, size.height() + 2 * kMargin);
      } else {
        y += size.height() + kGap;
        height = y - kGap + kMargin;
        width = std::max(width, size.width() + 2 * kMargin);
      }
    }
    content_ = QSize(width, height);
  };

  // A scroll bar takes room from the pages; work the zoom out again for what is left.
  QSize room = full;
  layoutFor(room);
  // For example, at 96 dpi a 210 by 297 mm page fitted to the width of an 818 by 600 window is
  // 1147 pixels high with margins. The vertical bar then narrows the room, the zoom drops, and the
  // next pass finds the same room and stops. The limit ends cases where a smaller zoom makes the
  // bar unnecessary again.
  for (int pass = 0; pass < 2; ++pass) {
    QSize next = full;
    if (content_.height() > next.height()) next.setWidth(full.width() - scrollBarWidth);
    // Compared with the width left beside a vertical bar, if there is one.
    if (content_.width() > next.width()) next.setHeight(full.height() - scrollBarHeight);
    if (next == room) break;
    room = next;
    layoutFor(room);
  }

  // Centre the pages where they are narrower (or, side by side, lower) than the window.
  const QSize view = room;
  const int shiftX = std::max(0, (view.width() - content_.width()) / 2);
  const int shiftY =
      mode_ == Mode::ManyPages ? std::max(0, (view.height() - content_.height()) / 2) : 0;
  for (QRect& r : rects_) {
    if (mode_ == Mode::ManyPages) {
      r.translate(shiftX, shiftY);
    } else {
      // Each stacked page is centred by itself, so pages of different widths share one axis. A 794
      // pixel page in a 1000 pixel view starts at 103.
      r.moveLeft((std::max(view.width(), content_.width()) - r.width()) / 2);
    }
  }

  horizontalScrollBar()->setRange(0, std::max(0, content_.width() - view.width()));
  horizontalScrollBar()->setPageStep(view.width());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setRange(0, std::max(0, content_.height() - view.height()));
  verticalScrollBar()->setPageStep(view.height());
  verticalScrollBar()->setSingleStep(20);
  viewport()->update();
}

// Turns content coordinates into viewport coordinates by taking off the scroll position; an index
// without a page gives a null rectangle.
QRect PageView::pageRect(int index) const {
  if (index < 0 || index >= static_cast<int>(rects_.size())) return {};
  return rects_[static_cast<std::size_t>(index)].translated(-horizontalScrollBar()->value(),
                                                            -verticalScrollBar()->value());
}

// Renders a page on first use and keeps it until the zoom, pixel ratio or pages change. The index
// must be valid, and the reference lasts only until the cache is next reset.
const QPixmap& PageView::pagePixmap(int index, QSize size) {
  const double ratio = devicePixelRatioF();
  if (cacheZoom_ != zoom_ || cacheRatio_ != ratio ||
      cache_.size() != static_cast<std::size_t>(pageCount())) {
    cache_.assign(static_cast<std::size_t>(pageCount()), QPixmap());
    cacheZoom_ = zoom_;
    cacheRatio_ = ratio;
  }
  QPixmap& pixmap = cache_[static_cast<std::size_t>(index)];
  if (pixmap.isNull()) {
    // The pixmap is sized in device pixels: 794 at a ratio of 1.5 gives 1191. With the ratio set
    // on it, the painter below still works in the logical size.
    pixmap = QPixmap(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                           static_cast<int>(std::ceil(size.height() * ratio))));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    RenderPage(painter, (*pages_)[static_cast<std::size_t>(index)], QRectF(QPointF(0, 0), size));
  }
  return pixmap;
}

void PageView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), kBackground);
  if (pageCount() == 0 && !emptyText_.isEmpty()) {
    painter.setPen(Qt::white);
    painter.drawText(viewport()->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin),
                     Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
  }
  for (int i = 0; i < pageCount(); ++i) {
    const QRect r = pageRect(i);
    // The 4 extra pixels keep a page whose shadow alone is still in view. Pages skipped here are
    // not rendered, so a long report costs only what is seen.
    if (!r.adjusted(0, 0, 4, 4).intersects(viewport()->rect())) continue;
    painter.fillRect(r.translated(3, 3), kShadow);
    painter.drawPixmap(r.topLeft(), pagePixmap(i, r.size()));
  }
}

void PageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

// Nothing is shifted here: pageRect reads the scroll bars at each paint, so a repaint moves the
// pages.
void PageView::scrollContentsBy(int, int) { viewport()->update(); }

void PageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  dragging_ = true;
  dragFrom_ = event->position().toPoint();
  viewport()->setCursor(Qt::ClosedHandCursor);
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QAbstractScrollArea::mouseMoveEvent(event);
  const QPoint now = event->position().toPoint();
  const QPoint delta = now - dragFrom_;
  // The start point moves along, so each event scrolls only by the movement since the last one.
  // Subtracting it makes the page follow the pointer, and the bars stop at their range.
  dragFrom_ = now;
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
  verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  dragging_ = false;
  viewport()->unsetCursor();
}

void PageView::keyPressEvent(QKeyEvent* event) {
  if (locked_) return;
  switch (event->key()) {
    case Qt::Key_Home:
      verticalScrollBar()->setValue(0);
      return;
    case Qt::Key_End:
      verticalScrollBar()->setValue(verticalScrollBar()->maximum());
      return;
    default:
      // Other keys, such as the arrows and page keys, scroll by the steps set in relayout.
      QAbstractScrollArea::keyPressEvent(event);
  }
}

}  // namespace valdix
