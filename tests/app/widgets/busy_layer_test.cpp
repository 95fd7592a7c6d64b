/*
 * Checks a layer that covers a screen while work runs: it takes mouse and keyboard at once, shows
 * a progress overlay after a delay, and hands the focus back at the end. The fixture counts button
 * clicks and shortcut activations and keeps a focused text field, so input leaking past the layer
 * shows up in one of the three. Each run goes from begin() to end(), and the timers in between are
 * ended by the test. The percentage text is checked separately, without a window.
 */
#include "app/widgets/busy_layer.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/widgets/circular_progress.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/progress_overlay.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::clickInWindow;
using testing::showActive;
using testing::testTheme;
using testing::typeKey;

// A screen with a button, a text field and a body shortcut, under a busy layer.
class BusyLayerTest : public ::testing::Test {
 protected:
  BusyLayerTest() {
    auto* column = new QVBoxLayout(&m_screen);
    m_button = new IconButton(testTheme(), "save", 20, "Save");
    column->addWidget(m_button);
    QObject::connect(m_button, &QAbstractButton::clicked, [this] { ++m_clicks; });
    m_field = new QLineEdit;
    column->addWidget(m_field);
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_P), &m_screen);
    // With this context the shortcut works while the screen or a child of it has the focus. The
    // layer is such a child, so moving the focus to it does not by itself silence the shortcut.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, [this] { ++m_shortcuts; });
    m_layer = new BusyLayer(testTheme(), &m_screen);
    showActive(m_screen, QSize(400, 300));
    // Gives the focus a known place to return to when the work ends.
    m_field->setFocus();
  }

  QPoint buttonCentre() const { return m_button->geometry().center(); }

  QWidget m_screen;
  IconButton* m_button;
  QLineEdit* m_field;
  BusyLayer* m_layer;
  int m_clicks = 0;
  int m_shortcuts = 0;
  // Read through the callback passed to begin(), so a test moves the progress by assigning here
  // and ending the refresh timer.
  double m_progress = 0;
};

TEST_F(BusyLayerTest, TakesAllInputAtOnceAndShowsProgressOnlyAfterTheDelay) {
  m_layer->begin("Saving\u2026", [this] { return m_progress; });
  EXPECT_TRUE(m_layer->isBusy());
  EXPECT_EQ(m_layer->geometry(), m_screen.rect());
  EXPECT_FALSE(m_layer->overlay()->isShowing()) << "nothing to see for quick work";

  // The overlay is still hidden at this point, so these four inputs prove that blocking does not
  // wait for it. Tab must not carry the focus out of the layer either.
  clickInWindow(&m_screen, buttonCentre());
  typeKey(&m_screen, Qt::Key_P);
  typeKey(&m_screen, Qt::Key_X);
  typeKey(&m_screen, Qt::Key_Tab);
  EXPECT_EQ(m_clicks, 0);
  EXPECT_EQ(m_shortcuts, 0);
  EXPECT_TRUE(m_field->text().isEmpty());
  EXPECT_TRUE(m_layer->hasFocus());

  EXPECT_EQ(m_layer->delayTimer().interval(), BusyLayer::kOverlayDelayMs);
  testing::endTimer(m_layer->delayTimer());
  ASSERT_TRUE(m_layer->overlay()->isShowing());
  EXPECT_EQ(m_layer->overlay()->text(), "Saving\u2026");
  // Progress is still 0, so there is no percentage to show and the indicator runs without a value.
  EXPECT_TRUE(m_layer->overlay()->indicator()->isIndeterminate());
  m_progress = 0.427;
  testing::endTimer(m_layer->refreshTimer());
  // The text drops the fraction, 42.7 becoming 42%, while the indicator keeps the exact 0.427.
  EXPECT_EQ(m_layer->overlay()->text(), "Saving\u2026 42%");
  EXPECT_DOUBLE_EQ(m_layer->overlay()->indicator()->value(), 0.427);

  m_layer->end();
  EXPECT_FALSE(m_layer->isBusy());
  EXPECT_FALSE(m_layer->isVisible());
  EXPECT_FALSE(m_layer->refreshTimer().isActive());
  EXPECT_TRUE(m_field->hasFocus()) << "the keyboard goes back where it was";
  // The same click and key as before now get through, which shows that the layer blocked them and
  // not a mistake in the set-up.
  clickInWindow(&m_screen, buttonCentre());
  typeKey(&m_screen, Qt::Key_P);
  EXPECT_EQ(m_clicks, 1);
  EXPECT_EQ(m_shortcuts, 1);
}

// Work that begins while another window is active (a file dialog closing, its window manager not
// yet done) gives the keyboard back where it was, or to the screen's focus holder when that has
// gone: never to the first button of the window, where Space would press it.
TEST_F(BusyLayerTest, TheKeyboardComesBackAlsoWhenAnotherWindowWasActiveAtTheStart) {
  auto* holder = new QWidget;
  holder->setFocusPolicy(Qt::StrongFocus);
  m_screen.layout()->addWidget(holder);
  // The screen's focus proxy is the fallback when the earlier focus widget can no longer take the
  // keyboard.
  m_screen.setFocusProxy(holder);
  struct Case {
    const char* name;
    bool backBeforeTheEnd;  // the window is active again before the work ends
    bool fieldGone;         // the focused field hides meanwhile
  };
  const Case cases[] = {{"back before the end", true, false},
                        {"back after the end", false, false},
                        {"field gone", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_field->show();
    m_field->setFocus();
    // Local to the loop body, so it closes after each case. Once shown active, it takes the
    // activation away from the screen, and begin() runs without an active window of its own.
    QWidget other;
    showActive(other, QSize(200, 100));
    ASSERT_FALSE(m_screen.isActiveWindow());
    m_layer->begin("Saving\u2026", nullptr);
    if (c.fieldGone) m_field->hide();
    if (c.backBeforeTheEnd) {
      QApplication::setActiveWindow(&m_screen);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&m_screen));
    }
    m_layer->end();
    QApplication::setActiveWindow(&m_screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_screen));
    // Lets pending events run first, because focus can still move after the window becomes active.
    testing::settle();
    EXPECT_EQ(QApplication::focusWidget(), c.fieldGone ? holder : m_field);
    EXPECT_FALSE(m_button->hasFocus());
  }
}

TEST_F(BusyLayerTest, QuickWorkNeverShowsTheOverlay) {
  m_layer->begin("Loading\u2026", nullptr);
  // Ending before the delay is over must stop the delay timer, or the overlay would appear with no
  // work behind it.
  m_layer->end();
  EXPECT_FALSE(m_layer->delayTimer().isActive());
  EXPECT_FALSE(m_layer->overlay()->isShowing());
}

// Percentages are cut, not rounded: 0.004 is 0.4%, which counts as none and adds nothing, and
// 0.999 stays at 99% so that 100% is not shown early. Values above 1 are held at 100%.
TEST(BusyLayerText, PercentAppearsOnceThereIsProgress) {
  EXPECT_EQ(BusyLayer::progressText("Loading\u2026", 0), "Loading\u2026");
  EXPECT_EQ(BusyLayer::progressText("Loading\u2026", 0.004), "Loading\u2026");
  EXPECT_EQ(BusyLayer::progressText("Loading\u2026", 0.5), "Loading\u2026 50%");
  EXPECT_EQ(BusyLayer::progressText("Loading\u2026", 0.999), "Loading\u2026 99%");
  EXPECT_EQ(BusyLayer::progressText("Loading\u2026", 7), "Loading\u2026 100%");
}

}  // namespace
}  // namespace mosalint
