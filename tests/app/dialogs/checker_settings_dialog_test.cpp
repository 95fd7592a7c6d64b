/*
 * Drives the checker settings dialog with real clicks and keys in a shown window, and reads its
 * preview back as pixels. The fixture records each colour pair the dialog reports in m_changes and
 * counts its closings in m_closed, so the tests can tell an applied colour from a cancelled one
 * and a closed dialog from one that went with its screen. Colours are chosen in a nested picker,
 * which has to be complete or gone before the dialog itself takes keys again.
 */
#include "app/dialogs/checker_settings_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "app/dialogs/color_picker_dialog.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::clickOn;

using testing::clickInWindow;
using testing::runDeferredDeletes;
using testing::settle;
using testing::showActive;
using testing::testTheme;
using testing::typeKey;
using Cell = CheckerSettingsDialog::Cell;
using Changes = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// A window holding a screen, the dialogs' owner, as the editor's does.
class CheckerSettingsTest : public ::testing::Test {
 protected:
  CheckerSettingsTest()
      : m_window(std::make_unique<QWidget>()), m_screen(testing::addScreen(*m_window)) {
    showActive(*m_window, QSize(900, 700));
  }

  // The defaults are the light grey and white pair; a test that reads pixels passes two colours
  // that are easier to tell apart.
  CheckerSettingsDialog* open(std::uint32_t color1 = 0xFFE0E0E0,
                              std::uint32_t color2 = 0xFFFFFFFF) {
    m_dialog = showCheckerSettingsDialog(
        testTheme(), m_screen, color1, color2,
        [this](std::uint32_t c1, std::uint32_t c2) { m_changes.emplace_back(c1, c2); },
        [this] { ++m_closed; });
    settle();
    return m_dialog;
  }

  void clickButton(ModalDialog* dialog, const QString& label) {
    clickOn(testing::buttonLabelled(dialog, label));
  }
  // Returns nothing because ASSERT_NE needs a void function; when it fails it ends this helper,
  // not the calling test.
  void pick(const QString& code) {
    ColorPickerDialog* picker = m_dialog->picker();
    ASSERT_NE(picker, nullptr);
    picker->codeField()->setFocus(Qt::TabFocusReason);
    picker->codeField()->clear();
    QTest::keyClicks(picker->codeField(), code);
    clickButton(picker, "Select");
  }
  // Reads the middle of a 16-pixel cell, clear of the border: column 1, row 0 is pixel (24, 8).
  // Settling first lets a pending repaint finish.
  QRgb previewAt(int col, int row) const {
    settle();
    return m_dialog->preview()->grab().toImage().pixel(col * 16 + 8, row * 16 + 8);
  }

  // Declared before m_screen, whose initialiser dereferences it.
  std::unique_ptr<QWidget> m_window;
  QWidget* m_screen;
  // Turns null once the dialog is deleted, which the tests use to see that it has gone.
  QPointer<CheckerSettingsDialog> m_dialog;
  Changes m_changes;
  int m_closed = 0;
};

TEST_F(CheckerSettingsTest, ThePreviewHasFourByFourCellsTopLeftInTheFirstColour) {
  open(0xFF102030, 0xFFA0B0C0);
  // Fatal, because previewAt's arithmetic rests on 64 pixels being four cells of 16.
  ASSERT_EQ(m_dialog->preview()->size(), QSize(64, 64));
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col)
      EXPECT_EQ(previewAt(col, row), (row + col) % 2 == 0 ? 0xFF102030u : 0xFFA0B0C0u);
  }
  // Light Cell above Dark Cell, under the preview.
  QWidget* light = m_dialog->row(Cell::Light);
  QWidget* dark = m_dialog->row(Cell::Dark);
  // The preview is 64 pixels high, so y() + 63 is its last pixel row.
  EXPECT_GT(light->y(), m_dialog->preview()->y() + 63);
  EXPECT_GT(dark->y(), light->y());
}

// The default cells (light grey and white) are close to the dialog's surface; the preview's
// border stands out from the surface (a contrast ratio of 3, as for a control's boundary).
TEST_F(CheckerSettingsTest, ThePreviewStandsOutFromTheSurface) {
  open();
  settle();
  // Relative luminance, from 0 for black to 1 for white: each sRGB channel is made linear before
  // the weighted sum.
  const auto luminance = [](QColor c) {
    const auto linear = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  // The lighter colour goes on top, so the order of the arguments does not matter; black and white
  // give 1.05 / 0.05 = 21.
  const auto ratio = [&](QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  };
  const QImage window = m_window->grab().toImage();
  QWidget* preview = m_dialog->preview();
  const QPoint topLeft = preview->mapTo(m_window.get(), QPoint(0, 0));
  // Eight pixels left of the preview, halfway down; the next check confirms that the sample really
  // is the dialog's surface before it serves as the reference.
  const QColor surface = window.pixelColor(topLeft + QPoint(-8, 32));
  EXPECT_EQ(surface, testTheme().surfaceContainerHigh());
  // The middle of each side, on the outermost pixels (0 and 63), which keeps clear of the corners.
  for (const QPoint edge : {QPoint(0, 32), QPoint(63, 32), QPoint(32, 0), QPoint(32, 63)}) {
    // Tells the edges apart in a failure: (63, 32) is traced as 6332.
    SCOPED_TRACE(edge.x() * 100 + edge.y());
    EXPECT_GE(ratio(window.pixelColor(topLeft + edge), surface), 3.0);
  }
}

TEST_F(CheckerSettingsTest, EachRowEditsItsColourAndTheDialogStaysOpen) {
  open();
  clickOn(m_dialog->row(Cell::Dark));
  ASSERT_NE(m_dialog->picker(), nullptr);
  EXPECT_EQ(m_dialog->picker()->codeField()->text(), "#FFFFFF");
  pick("#445566");
  // Both colours are reported each time, the untouched one with its present value.
  EXPECT_EQ(m_changes, (Changes{{0xFFE0E0E0, 0xFF445566}}));
  EXPECT_EQ(previewAt(1, 0), 0xFF445566u);
  EXPECT_TRUE(m_dialog->isOpen());

  clickOn(m_dialog->row(Cell::Light));
  ASSERT_NE(m_dialog->picker(), nullptr);
  // Typed without the leading #, which the code field has to accept as well.
  pick("778899");
  EXPECT_EQ(m_changes.back(), std::make_pair(0xFF778899u, 0xFF445566u));
  EXPECT_EQ(previewAt(0, 0), 0xFF778899u);
  EXPECT_EQ(m_closed, 0);

  // Enter on a row the keyboard reached (its ring showing) opens the picker too; Escape there
  // closes only the picker.
  typeKey(m_window.get(), Qt::Key_Tab);
  typeKey(m_window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(m_dialog->row(Cell::Light)->hasFocus());
  typeKey(m_window.get(), Qt::Key_Return);
  ASSERT_NE(m_dialog->picker(), nullptr);
  typeKey(m_window.get(), Qt::Key_Escape);
  EXPECT_TRUE(m_dialog->isOpen());
  EXPECT_EQ(m_changes.size(), 2u);
  // With the picker gone, the second Escape reaches the dialog and closes it without a further
  // change.
  typeKey(m_window.get(), Qt::Key_Escape);
  EXPECT_EQ(m_closed, 1);
  EXPECT_EQ(m_changes.size(), 2u);
}

TEST_F(CheckerSettingsTest, DoneAndAClickOutsideClose) {
  open();
  clickButton(m_dialog, "Done");
  EXPECT_EQ(m_closed, 1);
  // The closing is reported before the dialog is deleted; the deletion itself waits for this.
  runDeferredDeletes();
  EXPECT_TRUE(m_dialog.isNull());
  open();
  clickInWindow(m_window.get(), QPoint(5, 5));
  EXPECT_EQ(m_closed, 2);
  EXPECT_TRUE(m_changes.empty());
}

TEST_F(CheckerSettingsTest, NothingIsAppliedOnceTheScreenHasGone) {
  open();
  clickOn(m_dialog->row(Cell::Light));
  QPointer<ColorPickerDialog> picker = m_dialog->picker();
  ASSERT_FALSE(picker.isNull());
  // Differs from the colour the picker opened with, so a result applied by mistake would show in
  // m_changes.
  picker->applyCode("#123456");
  delete m_screen;
  // The picker may still be on screen until the deletions run: its result changes nothing.
  if (picker) picker->complete(picker->color());
  // Run twice, so that a deletion scheduled during the first round is carried out too.
  runDeferredDeletes();
  runDeferredDeletes();
  EXPECT_TRUE(m_changes.empty());
  // Going down with the screen does not count as closing, so the callback must not run.
  EXPECT_EQ(m_closed, 0);
  EXPECT_TRUE(m_dialog.isNull());
  EXPECT_TRUE(picker.isNull());
}

}  // namespace
}  // namespace mosalint
