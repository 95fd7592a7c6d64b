#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace mosalint {

/// A label that shows text as it is (never as rich text: names come from files) in font and
/// color.
QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color,
                   QWidget* parent = nullptr);

/// A size as the editor writes it: width, "×", height ("16×16").
QString sizeText(int width, int height);

/// A number of frames as the editor writes it: "1 frame", "8 frames".
QString frameCountText(int count);

}  // namespace mosalint
