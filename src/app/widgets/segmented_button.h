#pragma once

// A Material segmented button ("Nearest" | "Linear"): labelled segments side by side in one
// outlined pill, exactly one selected, which fills with the secondary container and shows a check
// mark. A click selects its segment and reports it; the owner may also set the selection.
#include <QAbstractButton>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace mosalint {

class Theme;

class SegmentedButton : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 40;

  /// theme must outlive the widget.
  SegmentedButton(const Theme& theme, const QStringList& labels, int selected = 0,
                  QWidget* parent = nullptr);

  /// Selects a segment from code; emits nothing. Out-of-range indexes are ignored.
  void setSelectedIndex(int index);
  int selectedIndex() const { return m_selected; }
  int count() const { return static_cast<int>(m_segments.size()); }
  QAbstractButton* segment(int index) const;

 signals:
  /// The user chose another segment.
  void selectionChanged(int index);

 private:
  class Segment;

  std::vector<Segment*> m_segments;
  int m_selected = 0;
};

}  // namespace mosalint
