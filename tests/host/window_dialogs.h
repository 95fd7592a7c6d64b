#pragma once

// The editor's dialogs as a user meets them in the main window: the one open, and a click on one
// of its buttons through the window system.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/widgets/modal_dialog.h"
#include "support/widget_events.h"

namespace mosalint::testing {

/// The dialog open over window, or nullptr.
inline ModalDialog* openDialogIn(QWidget* window) {
  for (QWidget* child : window->findChildren<QWidget*>()) {
    auto* dialog = dynamic_cast<ModalDialog*>(child);
    if (dialog && dialog->isOpen()) return dialog;
  }
  return nullptr;
}

/// Clicks the open dialog's button labelled label.
inline void answerDialogIn(QWidget* window, const QString& label) {
  ModalDialog* dialog = openDialogIn(window);
  ASSERT_NE(dialog, nullptr) << "no dialog asks";
  for (auto* button : dialog->surface()->findChildren<QAbstractButton*>()) {
    if (button->text() == label) {
      QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        button->mapTo(window, button->rect().center()));
      settle();
      return;
    }
  }
  FAIL() << "no button " << label.toStdString();
}

}  // namespace mosalint::testing
