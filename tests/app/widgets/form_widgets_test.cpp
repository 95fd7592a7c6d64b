// The dialogs' form widgets: the wrapping row of chips and the outlined text field.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <vector>

#include "app/widgets/flow_layout.h"
#include "app/widgets/text_field.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

// Gives the layout a known size hint, so that row breaks and positions can be worked out by hand.
class FixedBox : public QWidget {
 public:
  explicit FixedBox(QSize size) : m_size(size) {}
  QSize sizeHint() const override { return m_size; }

 private:
  QSize m_size;
};

TEST(FlowLayout, StartsARowWhereTheNextItemWouldNotFit) {
  QWidget host;
  auto* layout = new FlowLayout(8, &host);
  std::vector<QWidget*> boxes;
  for (int i = 0; i < 5; ++i) {
    boxes.push_back(new FixedBox(QSize(60, 32)));
    layout->addWidget(boxes.back());
  }
  // 60 + 8 + 60 + 8 + 60 = 196 fits in 200; the fourth starts the second row.
  EXPECT_EQ(layout->heightForWidth(200), 32 + 8 + 32);
  // Five boxes and four gaps take 5 * 60 + 4 * 8 = 332, so one row holds them.
  EXPECT_EQ(layout->heightForWidth(400), 32);
  EXPECT_EQ(layout->heightForWidth(50), 5 * 32 + 4 * 8) << "one per row when none fits";
  // Placing works without showing the host. The third box starts at 2 * (60 + 8) = 136, and the
  // second row at 32 + 8 = 40.
  layout->setGeometry(QRect(0, 0, 200, 72));
  EXPECT_EQ(boxes[2]->geometry(), QRect(136, 0, 60, 32));
  EXPECT_EQ(boxes[3]->geometry(), QRect(0, 40, 60, 32));
  EXPECT_EQ(boxes[4]->geometry(), QRect(68, 40, 60, 32));
}

TEST(TextField, LabelOnTheBorderSuffixInsideAndCodeSetTextIsNoEdit) {
  QWidget host;
  auto* field = new TextField(testing::testTheme(), "Width", Qt::white, &host);
  field->setSuffix("px");
  int edits = 0;
  // QLineEdit emits textEdited for changes by the user but not for setText, which is what tells
  // the two apart here.
  QObject::connect(field->edit(), &QLineEdit::textEdited, [&] { ++edits; });
  field->setText("64");
  EXPECT_EQ(edits, 0);
  EXPECT_EQ(field->text(), "64");
  EXPECT_EQ(field->label(), "Width");
  EXPECT_EQ(field->suffix(), "px");
  testing::showActive(host, QSize(200, 80));
  field->setGeometry(10, 10, 120, field->sizeHint().height());
  // The key goes straight to the line edit, where it counts as typing.
  QTest::keyClick(field->edit(), Qt::Key_Backspace);
  EXPECT_EQ(edits, 1);
  EXPECT_GT(field->edit()->geometry().top(), 0) << "the label takes the top half line";
  EXPECT_GT(field->edit()->textMargins().right(), 0) << "text stops before the suffix";
}

TEST(TextField, ASuffixKeepsItsRoomWhenTheFieldIsPlacedWhileHidden) {
  QWidget host;
  auto* hidden = new QWidget(&host);
  hidden->hide();
  auto* field = new TextField(testing::testTheme(), "Height", Qt::white, hidden);
  field->setSuffix("px");
  // Qt holds back the resize event of a hidden widget until it is shown, so the room for the
  // suffix must not depend on a resize arriving now. The margin is checked once the container is
  // visible.
  field->setGeometry(0, 0, 150, field->sizeHint().height());
  testing::showActive(host, QSize(200, 80));
  hidden->show();
  testing::settle();
  EXPECT_GT(field->edit()->textMargins().right(), 0);
}

}  // namespace
}  // namespace mosalint
