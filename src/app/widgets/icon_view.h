/*
 * Holds an icon's name, size and colour and offers a fixed square to layouts. Only the name has a
 * setter, so another size or colour takes a new view.
 */
#pragma once

#include <QColor>
#include <QWidget>
#include <string>
#include <string_view>

namespace mosalint {

/// A square widget that shows one Material icon.
class IconView : public QWidget {
 public:
  IconView(std::string_view name, int size, const QColor& color, QWidget* parent = nullptr);

  void setIcon(std::string_view name);
  const std::string& iconName() const { return m_name; }

  QSize sizeHint() const override { return QSize(m_size, m_size); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // An owned copy, so the characters passed in need not outlive the call.
  std::string m_name;
  int m_size;
  QColor m_color;
};

}  // namespace mosalint
