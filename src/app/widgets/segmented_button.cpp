/*
 * Builds a row of equally wide checkable buttons that together draw one pill and act as a single
 * choice. The constructor creates and measures the segments, lays them out at a fixed size, then
 * applies the initial selection. A click goes through setSelectedIndex, which updates the stored
 * index and the checked states, and only then is selectionChanged emitted. Each segment paints
 * from its own checked state and takes the pill's shape from the owner's rectangle.
 */
#include "app/widgets/segmented_button.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/theme/material_icons.h"
#include "app/theme/theme.h"
#include "app/widgets/material_button.h"
#include "app/widgets/material_paint.h"

namespace mosalint {
namespace {

constexpr int kPadding = 12;
constexpr int kCheckSize = 18;
constexpr int kCheckGap = 8;
constexpr int kMinSegmentWidth = 48;

}  // namespace

// One segment. It paints its share of the pill: its fill clipped to the pill's outline, the outline
// where it runs, and the divider at its left.
class SegmentedButton::Segment : public MaterialButton {
 public:
  Segment(const Theme& theme, const QString& label, int index, SegmentedButton* owner)
      : MaterialButton(theme, owner), m_index(index), m_owner(owner) {
    setText(label);
    setFont(theme.font(Theme::kLabelLarge, QFont::Medium));
    setCheckable(true);
    // A choice in a form: Enter confirms the form (Space chooses).
    setPressedByEnter(false);
  }

  // Room for the check mark is counted even while unselected, so selecting a segment never needs
  // more width: a 50 px label gives 12 + 18 + 8 + 50 + 12 = 100.
  int naturalWidth() const {
    return kPadding + kCheckSize + kCheckGap + QFontMetrics(font()).horizontalAdvance(text()) +
           kPadding;
  }

 protected:
  // Stops the button from toggling itself on a click, which would let a second click uncheck the
  // selected segment; the checked state is left to setSelectedIndex.
  void nextCheckState() override {}

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The whole pill in this segment's coordinates: at x = 100 in a 300 px owner it runs from -100
    // to 200, so the widget's bounds cut out its share and only the end segments show round
    // corners.
    const QRectF pill = QRectF(m_owner->rect()).translated(-QPointF(pos()));
    const qreal radius = pill.height() / 2.0;
    QPainterPath shape;
    shape.addRoundedRect(pill, radius, radius);
    const bool selected = isChecked();
    const bool enabled = isEnabled();
    QColor content = selected ? theme().onSecondaryContainer() : theme().onSurface();
    if (!enabled)
      content = material::withOpacity(theme().onSurface(), material::kDisabledContentOpacity);

    painter.save();
    painter.setClipPath(shape);
    if (selected) {
      painter.fillRect(rect(), enabled
                                   ? theme().secondaryContainer()
                                   : material::withOpacity(theme().onSurface(),
                                                           material::kDisabledContainerOpacity));
    }
    const qreal opacity = stateOpacity();
    if (opacity > 0) painter.fillRect(rect(), material::withOpacity(content, opacity));
    painter.restore();

    const QColor line =
        enabled ? theme().outline()
                : material::withOpacity(theme().onSurface(), material::kDisabledContainerOpacity);
    material::strokeRoundedRect(painter, pill, radius, line);
    if (m_index > 0) painter.fillRect(QRectF(0, 0, 1, height()), line);

    // Check mark and label, centred together.
    const QFontMetrics metrics(font());
    const int label = metrics.horizontalAdvance(text());
    const int contentWidth = label + (selected ? kCheckSize + kCheckGap : 0);
    // In a 120 px segment a 50 px label starts at 35; when selected, the content is 76 wide, so
    // the check mark starts at 22 and the label at 48.
    qreal x = (width() - contentWidth) / 2.0;
    if (selected) {
      MaterialIcons::draw(painter, QRectF(x, (height() - kCheckSize) / 2.0, kCheckSize, kCheckSize),
                          "check", kCheckSize, content);
      x += kCheckSize + kCheckGap;
    }
    painter.setPen(content);
    painter.setFont(font());
    painter.drawText(QRectF(x, 0, label + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());

    if (hasVisibleFocus()) {
      painter.setClipPath(shape);
      material::paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1),
                               m_index == 0 || m_index == m_owner->count() - 1 ? radius : 0,
                               theme().secondary());
    }
  }

 private:
  int m_index;
  SegmentedButton* m_owner;
};

SegmentedButton::SegmentedButton(const Theme& theme, const QStringList& labels, int selected,
                                 QWidget* parent)
    : QWidget(parent) {
  int segmentWidth = kMinSegmentWidth;
  for (int i = 0; i < labels.size(); ++i) {
    auto* segment = new Segment(theme, labels[i], i, this);
    segmentWidth = std::max(segmentWidth, segment->naturalWidth());
    connect(segment, &QAbstractButton::clicked, this, [this, i] {
      if (i == m_selected) return;
      // Selected before the signal, so a slot that reads selectedIndex gets the new value.
      setSelectedIndex(i);
      emit selectionChanged(i);
    });
    m_segments.push_back(segment);
  }
  // Needs a second pass, since the common width is known only once every label has been measured.
  for (int i = 0; i < count(); ++i)
    m_segments[i]->setGeometry(i * segmentWidth, 0, segmentWidth, kHeight);
  setFixedSize(segmentWidth * std::max(1, count()), kHeight);
  // Without this, an initial index of 0 would equal the member's default and setSelectedIndex
  // would return before checking a segment. With no labels it stays -1.
  m_selected = -1;
  setSelectedIndex(std::clamp(selected, 0, std::max(0, count() - 1)));
}

void SegmentedButton::setSelectedIndex(int index) {
  if (index < 0 || index >= count() || index == m_selected) return;
  m_selected = index;
  for (int i = 0; i < count(); ++i)
    m_segments[i]->setChecked(i == index);
}

QAbstractButton* SegmentedButton::segment(int index) const {
  return index >= 0 && index < count() ? m_segments[index] : nullptr;
}

}  // namespace mosalint
