#pragma once

// What a user sees of the canvas in the editor's viewport: where the grid is shown, whether it is
// the fit (whole, centred, as large as the viewport allows), and whether the viewport shows only
// the grey margin and the grid.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <cmath>

#include "app/panels/info_bar.h"
#include "app/panels/tool_options_bar.h"
#include "app/screens/home_screen.h"
#include "app/views/pixel_canvas.h"
#include "app/views/zoom_pan_view.h"

namespace mosalint::testing {

/// The grid's cells as the viewport shows them, in viewport coordinates.
inline QRectF shownGrid(const HomeScreen& screen) {
  const CanvasMetrics& m = screen.canvasMetrics();
  const PixelData& grid = *screen.state().document().currentCel();
  return screen.state().view().transform().value().mapRect(
      QRectF(m.borderWidth, m.borderWidth, grid.width() * m.cellSize, grid.height() * m.cellSize));
}

inline QString describe(const QRectF& r) {
  return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

/// The whole grid is shown centred in the viewport, its longer side as long as the viewport's
/// shorter one.
inline ::testing::AssertionResult showsTheFit(const HomeScreen& screen) {
  const QSizeF viewport = screen.canvasViewport()->size();
  const QRectF shown = shownGrid(screen);
  const double longest = std::max(shown.width(), shown.height());
  const double expected = std::min(viewport.width(), viewport.height());
  const QPointF offCentre = shown.center() - QPointF(viewport.width() / 2, viewport.height() / 2);
  if (std::abs(longest - expected) > 1e-6 || offCentre.manhattanLength() > 1e-6) {
    return ::testing::AssertionFailure()
           << "the grid is shown at " << describe(shown).toStdString() << " in a viewport of "
           << viewport.width() << " x " << viewport.height();
  }
  return ::testing::AssertionSuccess();
}

/// The viewport and the info bar below it fill the canvas area, and every pixel of the viewport
/// (the overlays laid over it aside) is the grey margin or part of the grid.
inline ::testing::AssertionResult showsOnlyTheCanvas(const HomeScreen& screen) {
  ZoomPanView* view = screen.canvasViewport();
  const QRect area = view->parentWidget()->rect();
  const QRect viewport = view->geometry();
  const QRect info = screen.infoBar()->geometry();
  // The tool options bar over the viewport, the info bar under it.
  const QRect options = screen.toolOptionsBar()->geometry();
  if (options.top() != area.top() || viewport.top() != options.bottom() + 1 ||
      viewport.bottom() + 1 != info.top() || info.bottom() != area.bottom() ||
      viewport.width() != area.width() || options.width() != area.width()) {
    return ::testing::AssertionFailure()
           << "the tool options " << describe(options).toStdString() << ", the viewport "
           << describe(viewport).toStdString() << " and the info bar "
           << describe(info).toStdString() << " do not fill the canvas area "
           << describe(area).toStdString();
  }
  QImage picture(view->size(), QImage::Format_ARGB32);
  {
    QPainter painter(&picture);
    view->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  }
  // Grid lines may reach a little beyond the grid's edge.
  const QRectF grid = shownGrid(screen).adjusted(-1.5, -1.5, 1.5, 1.5);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (grid.contains(QPointF(x + 0.5, y + 0.5))) continue;
      const QRgb pixel = picture.pixel(x, y);
      if (pixel != PixelCanvas::kMarginColor) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") beside the grid is #" << std::hex << pixel
               << ", not the margin's grey";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace mosalint::testing
