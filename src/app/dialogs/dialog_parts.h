#pragma once

// Small pieces the dialogs share: their content column, captions, plain lines, the size parse.
#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <optional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace mosalint {

class NumberField;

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

/// The "Scale" field of an export: 1 to 64, starting at 1.
NumberField* exportScaleField(const Theme& theme);
/// The line under it that tells the size of the picture an export makes.
QLabel* exportSizeLine(const Theme& theme);
/// Shows the size of the picture in the line: "Output: 64×32"; nothing when there is none yet.
void showExportSize(QLabel* line, std::optional<QSize> size);

/// Gives field the keyboard with its text selected, so typing replaces it.
void focusField(TextField* field);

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
