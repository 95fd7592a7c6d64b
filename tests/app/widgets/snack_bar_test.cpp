#include "app/widgets/snack_bar.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>

#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::endTimer;
using testing::settle;
using testing::testTheme;

class SnackBarTest : public ::testing::Test {
 protected:
  SnackBarTest() : m_snack(new SnackBar(testTheme(), &m_host)) {
    m_host.resize(800, 600);
    m_host.show();
    settle();
  }

  QWidget m_host;
  SnackBar* m_snack;
};

TEST_F(SnackBarTest, ShowsForFourSecondsAtTheBottom) {
  EXPECT_FALSE(m_snack->isShowing());
  EXPECT_EQ(m_snack->text(), "");
  m_snack->showMessage("Project saved!");
  EXPECT_TRUE(m_snack->isVisible());
  EXPECT_EQ(m_snack->text(), "Project saved!");
  EXPECT_TRUE(m_snack->timer().isActive());
  EXPECT_TRUE(m_snack->timer().isSingleShot());
  EXPECT_EQ(m_snack->timer().interval(), 4000);
  const QRect box = m_snack->geometry();
  EXPECT_EQ(box.bottom(), 600 - SnackBar::kMargin - 1);
  EXPECT_NEAR(box.center().x(), 400, 1);

  endTimer(m_snack->timer());
  EXPECT_FALSE(m_snack->isVisible());
  EXPECT_EQ(m_snack->text(), "");
  EXPECT_FALSE(m_snack->timer().isActive());
}

TEST_F(SnackBarTest, NewMessageReplacesTheShownOneAndStartsTheTimeAgain) {
  m_snack->showMessage("Loaded: cat.json");
  // Let a little of the first message's time run out (a busy wait on the clock, no sleep).
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 30) {
  }
  const int left = m_snack->timer().remainingTime();
  EXPECT_LE(left, SnackBar::kDurationMs - 25);
  m_snack->showMessage("PNG exported!");
  EXPECT_EQ(m_snack->text(), "PNG exported!");
  EXPECT_GT(m_snack->timer().remainingTime(), left);
  EXPECT_GE(m_snack->timer().remainingTime(), SnackBar::kDurationMs - 5);
  endTimer(m_snack->timer());
  EXPECT_FALSE(m_snack->isShowing());
}

TEST_F(SnackBarTest, TextIsPlainNeverRich) {
  const QString text = "Save error: <b>disk</b> & <a href='x'>more</a>";
  m_snack->showMessage(text);
  auto* label = m_snack->findChild<QLabel*>("snackText");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(m_snack->text(), text);
}

TEST_F(SnackBarTest, LongMessagesWrapInsideTheHostAndFollowItsSize) {
  m_snack->showMessage(QString("Import error: ") + QString("very long reason ").repeated(20));
  EXPECT_LE(m_snack->width(), SnackBar::kMaxWidth);
  EXPECT_GT(m_snack->height(), 48);  // wrapped to several lines
  m_host.resize(300, 400);
  settle();
  EXPECT_LE(m_snack->geometry().right(), 300 - SnackBar::kMargin);
  EXPECT_GE(m_snack->geometry().left(), SnackBar::kMargin);
  EXPECT_EQ(m_snack->geometry().bottom(), 400 - SnackBar::kMargin - 1);
}

// Given an area inside the host, the snack keeps to its bottom, centred on it, and follows it as
// the controls around it change; with the area hidden it falls back to the host's bottom.
TEST_F(SnackBarTest, KeepsToTheBottomOfItsArea) {
  auto* area = new QWidget(&m_host);
  area->setGeometry(100, 50, 500, 400);  // a strip of controls below it, a panel at its left
  area->show();
  m_snack->setArea(area);
  m_snack->showMessage("Project saved!");
  EXPECT_EQ(m_snack->geometry().bottom(), 450 - SnackBar::kMargin - 1);
  EXPECT_EQ(m_snack->geometry().center().x(), 100 + 250 - 1);
  area->setGeometry(0, 50, 800, 300);  // the panel collapsed, the strip taller
  settle();
  EXPECT_EQ(m_snack->geometry().bottom(), 350 - SnackBar::kMargin - 1);
  EXPECT_EQ(m_snack->geometry().center().x(), 400 - 1);
  area->hide();
  m_snack->showMessage("Loaded: cat.json");
  EXPECT_EQ(m_snack->geometry().bottom(), 600 - SnackBar::kMargin - 1);
}

TEST_F(SnackBarTest, ClicksPassThroughToTheHost) {
  EXPECT_TRUE(m_snack->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace mosalint
