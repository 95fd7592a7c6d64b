#pragma once

// A shown window for dialog tests, and ways to reach a dialog's parts as a user does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/widgets/modal_dialog.h"
#include "app/widgets/text_field.h"
#include "support/kit_testing.h"

namespace mosalint::testing {

/// The texts of the dialog's labels, top to bottom as found.
inline QStringList labelTexts(ModalDialog* dialog) {
  QStringList texts;
  for (auto* label : dialog->surface()->findChildren<QLabel*>()) {
    if (label->isVisibleTo(dialog)) texts << label->text();
  }
  return texts;
}

/// A width and a height typed into a canvas size's fields.
struct SizeTexts {
  const char* width;
  const char* height;
};
/// Texts that are no canvas size, 1 to 2048 cells each way.
inline constexpr SizeTexts kNoCanvasSizes[] = {{"2049", "16"}, {"0", "16"},  {"abc", "16"},
                                               {"", "16"},     {"16", "-3"}, {"1.5", "2"},
                                               {"16", "2e3"}};

class DialogWindowTest : public ::testing::Test {
 protected:
  DialogWindowTest() { showActive(m_window, QSize(900, 800)); }

  /// Replaces a field's text by typing, as a user does.
  void typeInto(TextField* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    field->edit()->setFocus();
    field->edit()->selectAll();
    QTest::keyClick(field->edit(), Qt::Key_Delete);
    QTest::keyClicks(field->edit(), text);
    settle();
  }

  QWidget m_window;
};

}  // namespace mosalint::testing
