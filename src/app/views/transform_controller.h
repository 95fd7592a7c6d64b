#pragma once

#include <QTransform>

#include "core/util/observable.h"

namespace mosalint {

/// The view transform of the canvas viewport: canvas coordinates to viewport coordinates,
/// never rotated, so element (0, 0) is the zoom.
class TransformController : public Observable<QTransform> {
 public:
  TransformController() : Observable<QTransform>(QTransform()) {}

  double scale() const { return value().m11(); }
};

}  // namespace mosalint
