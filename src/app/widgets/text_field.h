#pragma once

// Material's outlined text field: a line edit in an outlined box whose label sits in a gap of the
// top border, with an optional suffix at the right inside the box ("px"). Text is plain; the
// field takes any text, and its owner decides what it means.
#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace mosalint {

class Theme;

class TextField : public QWidget {
 public:
  static constexpr int kLabelSize = 12;

  /// background: the colour around the field (a dialog's surface), shown behind the label.
  /// theme must outlive the field.
  TextField(const Theme& theme, const QString& label, const QColor& background,
            QWidget* parent = nullptr);

  QLineEdit* edit() const { return m_edit; }
  QString label() const;
  QString text() const;
  /// Sets the text as code does: no textEdited follows.
  void setText(const QString& text);
  void setSuffix(const QString& suffix);
  QString suffix() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeParts();
  void colourLabel(bool focused);

  const Theme& m_theme;
  QLineEdit* m_edit;
  QLabel* m_label;
  QLabel* m_suffix;
};

}  // namespace mosalint
