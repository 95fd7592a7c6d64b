#pragma once

// A small count over the top-right corner of another widget (the undo and redo depths): the
// number in decimal, bold 9, on-primary on primary, corners of radius 8, at least 16 x 16. It is
// hidden while the count is 0.
#include <QString>
#include <QWidget>

namespace mosalint {

class Theme;

class CountBadge : public QWidget {
 public:
  static constexpr int kMinSide = 16;
  static constexpr int kRadius = 8;
  static constexpr int kFontSize = 9;
  /// How far the badge reaches past its anchor's top and right edges.
  static constexpr int kOverhang = 4;

  /// theme must outlive the badge.
  explicit CountBadge(const Theme& theme, QWidget* parent = nullptr);

  /// Shows count; 0 or less hides the badge.
  void setCount(int count);
  int count() const { return m_count; }
  QString text() const { return QString::number(m_count); }

  /// Keeps the badge over anchor's top-right corner: it becomes a sibling of anchor, above it,
  /// and follows its moves, resizes, visibility and parent. Clicks pass through to what is below.
  void attachTo(QWidget* anchor);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();

  const Theme& m_theme;
  int m_count = 0;
  QWidget* m_anchor = nullptr;
};

}  // namespace mosalint
