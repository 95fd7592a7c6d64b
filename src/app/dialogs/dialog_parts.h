#pragma once

// Small pieces the dialogs share: their content column, captions, plain lines, the size parse.
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace mosalint {

class TextField;
class Theme;

/// A dialog's content, not yet given to the dialog: a widget holding a column without margins
/// whose parts stand spacing apart.
struct DialogColumn {
  QWidget* content;
  QVBoxLayout* column;
};
DialogColumn dialogColumn(int spacing = 0);

/// A bold caption ("Preset Sizes").
QLabel* dialogCaption(const Theme& theme, const QString& text, int pixelSize);
/// A plain-text line in font and colour.
QLabel* dialogLine(const QString& text, const QFont& font, const QColor& color);

/// A box around content that asks for width when there is room (so text wraps into fewer,
/// longer lines) and narrows with a narrow window.
QWidget* withPreferredWidth(QWidget* content, int width);

/// A canvas size's "Width" and "Height" fields.
struct CanvasSizeFields {
  TextField* width;
  TextField* height;
};
/// Adds to column the two fields side by side with "×" between them, and below them the line
/// "Max: 2048×2048".
CanvasSizeFields addCanvasSizeFields(const Theme& theme, QVBoxLayout* column);

/// A field's text as a size 1 to 2048: an integer, blanks around it ignored; nothing otherwise.
std::optional<int> parseCanvasSide(const QString& text);

}  // namespace mosalint
