/*
 * Drives modal dialogs in a real window with mouse and keyboard, and checks what they deliver,
 * where the focus goes and how they are laid out. A dialog is opened for an owner widget, covers
 * the whole window with a scrim around its surface, and ends by an action, a dismissal or the loss
 * of its owner. An action delivers its value, a dismissal delivers nullopt, and a lost owner
 * delivers nothing. The dialog object goes after it has closed, so the tests watch it through
 * QPointer and run deferred deletes before they expect null.
 */
#include "app/widgets/modal_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <vector>

#include "app/widgets/icon_button.h"
#include "app/widgets/result_dialog.h"
#include "support/kit_testing.h"

namespace mosalint {
namespace {

using testing::clickInWindow;
using testing::runDeferredDeletes;
using testing::settle;
using testing::showActive;
using testing::testTheme;
using testing::typeKey;

// A window like the editor's: a screen (the dialogs' owner) holding a body with a focusable
// widget and shortcuts bound to the body's focus scope, plus one shortcut of the whole window.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    m_window = std::make_unique<QWidget>();
    m_screen = testing::addScreen(*m_window);
    auto* screenLayout = new QVBoxLayout(m_screen);
    m_body = new QWidget;
    screenLayout->addWidget(m_body);
    auto* bodyLayout = new QVBoxLayout(m_body);
    m_bodyButton = new IconButton(testTheme(), "edit", 20, "Body");
    bodyLayout->addWidget(m_bodyButton);
    QObject::connect(m_bodyButton, &QAbstractButton::clicked, [this] { ++m_bodyClicks; });

    // The two shortcuts on the body need the focus inside it, so they fall silent as soon as a
    // dialog takes the focus. Save below belongs to the window and would still fire, so it is the
    // one that shows the dialog itself holding shortcuts back.
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), m_body);
    undo->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(undo, &QShortcut::activated, [this] { ++m_undoShortcuts; });
    auto* pencil = new QShortcut(QKeySequence(Qt::Key_P), m_body);
    pencil->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(pencil, &QShortcut::activated, [this] { ++m_pencilShortcuts; });
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), m_window.get());
    save->setContext(Qt::WindowShortcut);
    QObject::connect(save, &QShortcut::activated, [this] { ++m_saveShortcuts; });

    showActive(*m_window, QSize(900, 600));
    // The focus is set after the window is active, so that a dialog opened later has a known place
    // to give it back to.
    m_bodyButton->setFocus(Qt::OtherFocusReason);
  }

  using Results = std::vector<std::optional<int>>;

  // A dialog yielding 1 for "Keep" and 2 for "Delete", recording what it delivers.
  ResultDialog<int>* openDialog(QWidget* owner = nullptr, const QString& title = "Delete Frame") {
    // The dialog deletes itself after it ends, so nobody frees the returned pointer; a test that
    // looks at it after closing wraps it in a QPointer.
    auto* dialog =
        new ResultDialog<int>(testTheme(), owner ? owner : m_screen,
                              [this](std::optional<int> result) { m_results.push_back(result); });
    dialog->setTitle(title);
    dialog->setText("Delete frame 3?");
    dialog->addCancelButton("Cancel");
    dialog->addResultButton("Keep", ModalDialog::ButtonKind::Text, 1);
    dialog->addResultButton("Delete", ModalDialog::ButtonKind::Filled, 2);
    dialog->open();
    settle();
    return dialog;
  }

  // Looks a button up by its label on the surface. A missing label records a failure and gives
  // null, which callers use unchecked, so the label must match exactly.
  static QAbstractButton* button(ModalDialog* dialog, const QString& label) {
    for (auto* b : dialog->surface()->findChildren<QAbstractButton*>()) {
      if (b->text() == label) return b;
    }
    ADD_FAILURE() << "no button " << label.toStdString();
    return nullptr;
  }

  // Where a widget's centre is in the window.
  QPoint centreInWindow(QWidget* widget) const {
    return widget->mapTo(m_window.get(), widget->rect().center());
  }

  // False also when no widget has the focus, so a lost focus counts as having left the dialog.
  bool focusInside(ModalDialog* dialog) const {
    QWidget* focus = QApplication::focusWidget();
    return focus && dialog->isAncestorOf(focus);
  }

  // Held by pointer so that a test can destroy the window halfway. The raw pointers below are its
  // descendants and dangle from then on.
  std::unique_ptr<QWidget> m_window;
  QWidget* m_screen;
  QWidget* m_body;
  IconButton* m_bodyButton;
  int m_bodyClicks = 0;
  int m_undoShortcuts = 0;
  int m_pencilShortcuts = 0;
  int m_saveShortcuts = 0;
  // An empty list means nothing was delivered, a nullopt element means a dismissal, and a number
  // is the value of the pressed action.
  Results m_results;
};

TEST_F(DialogTest, AnActionCompletesWithItsValueAndTheDialogGoes) {
  QPointer<ResultDialog<int>> dialog = openDialog();
  EXPECT_TRUE(dialog->isOpen());
  // The owner is the screen inside the window, yet the dialog spans the whole window.
  EXPECT_EQ(dialog->geometry(), m_window->rect());
  clickInWindow(m_window.get(), centreInWindow(button(dialog, "Delete")));
  // The value arrives with the click itself, before the deferred delete has run.
  EXPECT_EQ(m_results, (Results{2}));
  // It deletes itself once events run.
  runDeferredDeletes();
  EXPECT_TRUE(dialog.isNull());
  // Focus is back where it was, so the body's shortcuts work again.
  EXPECT_TRUE(m_bodyButton->hasFocus());
}

TEST_F(DialogTest, CancelEscapeAndAClickOnTheScrimGiveNoResult) {
  struct Case {
    const char* name;
    std::function<void(ModalDialog*)> close;
  };
  const Case cases[] = {
      {"Cancel",
       [this](ModalDialog* d) {
         clickInWindow(m_window.get(), centreInWindow(button(d, "Cancel")));
       }},
      {"Escape", [this](ModalDialog*) { typeKey(m_window.get(), Qt::Key_Escape); }},
      {"scrim",
       [this](ModalDialog*) {
         clickInWindow(m_window.get(), {20, 20});
       }},
      {"scrim beside the surface",
       [this](ModalDialog* d) {
         // The dialog fills the window from its origin, so the surface's geometry inside the
         // dialog can be used as window coordinates. Five pixels past its right edge is scrim,
         // although level with the surface.
         const QRect surface = d->surface()->geometry();
         clickInWindow(m_window.get(), {surface.right() + 5, surface.center().y()});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The results gather in one list over the cases, so it is emptied for each to be compared
    // alone.
    m_results.clear();
    QPointer<ResultDialog<int>> dialog = openDialog();
    c.close(dialog);
    EXPECT_EQ(m_results, (Results{std::nullopt}));
    runDeferredDeletes();
    EXPECT_TRUE(dialog.isNull());
  }
}

TEST_F(DialogTest, ClicksOnTheSurfaceAndOtherKeysKeepItOpen) {
  QPointer<ResultDialog<int>> dialog = openDialog();
  const QRect surface = dialog->surface()->geometry();
  clickInWindow(m_window.get(), surface.topLeft() + QPoint(30, 10));
  clickInWindow(m_window.get(), surface.bottomLeft() + QPoint(30, -10));
  typeKey(m_window.get(), Qt::Key_A);
  // Escape with a modifier is a different key press and must not dismiss.
  typeKey(m_window.get(), Qt::Key_Escape, Qt::ShiftModifier);
  // A disabled action ("Import" before the picture is decoded) does nothing.
  QAbstractButton* remove = button(dialog, "Delete");
  remove->setEnabled(false);
  clickInWindow(m_window.get(), centreInWindow(remove));
  EXPECT_TRUE(dialog->isOpen());
  EXPECT_TRUE(m_results.empty());
  // A press on the surface dragged out onto the scrim is no click on the scrim.
  QWindow* window = m_window->windowHandle();
  // Press and release are sent apart because they land on different points; the release alone, at
  // (10, 10), is on the scrim.
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, surface.center());
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  settle();
  EXPECT_TRUE(dialog->isOpen());
}

TEST_F(DialogTest, CompletesExactlyOnce) {
  QPointer<ResultDialog<int>> dialog = openDialog();
  // The first ending wins. The second value, the dismissal, the scrim click and Escape all come
  // too late, so the list stays {1}, with neither a 2 nor a nullopt added.
  dialog->complete(1);
  dialog->complete(2);
  dialog->dismiss();
  clickInWindow(m_window.get(), {20, 20});
  typeKey(m_window.get(), Qt::Key_Escape);
  EXPECT_EQ(m_results, (Results{1}));
}

TEST_F(DialogTest, NothingRunsAfterTheOwnerIsDeleted) {
  // An owner holding the focus when the dialog opens, like the editor screen.
  auto* owner = new QWidget(m_screen);
  auto* ownerButton = new IconButton(testTheme(), "save", 20, "Save", owner);
  owner->show();
  ownerButton->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(ownerButton->hasFocus());
  bool closedCalled = false;
  QPointer<ResultDialog<int>> dialog = openDialog(owner);
  dialog->setOnClosed([&] { closedCalled = true; });
  QPointer<QAbstractButton> deleteButton = button(dialog, "Delete");
  // The dialog survives this delete, so it is no child of its owner and has to notice the loss
  // itself. It hides and counts as closed at once, and goes with the deferred deletes.
  delete owner;
  ASSERT_FALSE(dialog.isNull());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(dialog->isOpen());
  // The action button may still exist while the dialog waits for deletion, so a late click on it,
  // like the dismissal after it, must reach neither the completion nor the closed callback.
  if (deleteButton) deleteButton->click();
  dialog->dismiss();
  runDeferredDeletes();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_TRUE(m_results.empty());
  EXPECT_FALSE(closedCalled);
  // The window lives on and takes focus again.
  m_bodyButton->setFocus(Qt::OtherFocusReason);
  EXPECT_TRUE(m_bodyButton->hasFocus());
}

// However a dialog ends, the keyboard goes back to where it was, or, when that widget hid while
// the dialog was open (a panel rebuilt, a busy layer gone), to the focus holder the owner names
// (its focus proxy): never on to the window's first button, where Space would press it.
TEST(DialogFocusTest, TheKeyboardGoesBackWhereItWasOrToTheOwnersFocusHolder) {
  testing::FocusWindow editor;
  QWidget& window = editor.window;
  int topClicks = 0;
  QObject::connect(editor.topButton, &QAbstractButton::clicked, [&] { ++topClicks; });
  showActive(window, QSize(600, 400));

  struct Case {
    const char* name;
    bool fieldGone;
    Qt::Key key;  // Return presses the filled action, Escape dismisses
  };
  const Case cases[] = {{"Return, field there", false, Qt::Key_Return},
                        {"Escape, field there", false, Qt::Key_Escape},
                        {"Return, field gone", true, Qt::Key_Return},
                        {"Escape, field gone", true, Qt::Key_Escape}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have hidden the field, so it is shown again before it takes the focus.
    editor.field->show();
    editor.field->setFocus(Qt::OtherFocusReason);
    auto* dialog = new ResultDialog<int>(testTheme(), editor.screen, [](std::optional<int>) {});
    dialog->setText("Save?");
    dialog->addCancelButton("Cancel");
    dialog->addResultButton("Save", ModalDialog::ButtonKind::Filled, 1);
    dialog->open();
    settle();
    // Hiding the field while the dialog is open takes away the place the focus would return to, so
    // the canvas is expected instead.
    if (c.fieldGone) editor.field->hide();
    typeKey(&window, c.key);
    runDeferredDeletes();
    EXPECT_EQ(QApplication::focusWidget(), c.fieldGone ? editor.canvas : editor.field);
    typeKey(&window, Qt::Key_Space);
    EXPECT_EQ(topClicks, 0);
  }
}

TEST_F(DialogTest, DeletingTheWindowWithAnOpenDialogCallsNothing) {
  QPointer<ResultDialog<int>> dialog = openDialog();
  // Here the dialog dies at once as part of the window's tree, with no deferred delete; its
  // destruction must not count as a dismissal and deliver nullopt.
  m_window.reset();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_TRUE(m_results.empty());
}

TEST_F(DialogTest, TheCompletionMayDeleteTheWindow) {
  // The lambda captures the test, which outlives the window. The dialog holding the callback is
  // destroyed during the call, so the dialog must not touch its own members once the completion
  // returns.
  auto* dialog = new ResultDialog<int>(testTheme(), m_screen, [this](std::optional<int> result) {
    m_results.push_back(result);
    m_window.reset();
  });
  dialog->addResultButton("OK", ModalDialog::ButtonKind::Filled, 5);
  dialog->open();
  settle();
  // The button is destroyed while its own click is being handled, so the code behind it has to
  // stand losing the sender as well as the dialog.
  button(dialog, "OK")->click();
  runDeferredDeletes();
  EXPECT_EQ(m_results, (Results{5}));
  EXPECT_EQ(m_window, nullptr);
}

TEST_F(DialogTest, FocusStaysInsideAndTabCyclesThroughTheDialog) {
  ResultDialog<int>* dialog = openDialog();
  QAbstractButton* cancel = button(dialog, "Cancel");
  QAbstractButton* keep = button(dialog, "Keep");
  QAbstractButton* remove = button(dialog, "Delete");
  // The keyboard starts on the filled action.
  EXPECT_TRUE(remove->hasFocus());
  // Tab starts from Delete, the last button, so the first step already wraps round to Cancel. The
  // row is walked once and wraps again.
  const std::vector<QAbstractButton*> forward = {cancel, keep, remove, cancel};
  for (QAbstractButton* expected : forward) {
    typeKey(m_window.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expected);
  }
  // The forward walk ended on Cancel, so going back wraps first to Delete.
  const std::vector<QAbstractButton*> backward = {remove, keep, cancel};
  for (QAbstractButton* expected : backward) {
    typeKey(m_window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), expected);
  }
  // Focus moved to the window below by code (a rebuild focusing the canvas) comes back.
  m_bodyButton->setFocus(Qt::OtherFocusReason);
  settle();
  EXPECT_TRUE(focusInside(dialog));
  // Space and Enter act on the focused action.
  button(dialog, "Keep")->setFocus(Qt::TabFocusReason);
  // Return presses the focused Keep and gives 1; were it bound to the filled action, the result
  // would be 2.
  typeKey(m_window.get(), Qt::Key_Return);
  EXPECT_EQ(m_results, (Results{1}));
  EXPECT_TRUE(m_bodyButton->hasFocus());
}

TEST_F(DialogTest, ShortcutsOfTheWindowDoNotFireWhileOpen) {
  // Each shortcut fires once without a dialog first; otherwise counts that stay put later would
  // prove nothing.
  typeKey(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
  typeKey(m_window.get(), Qt::Key_P);
  typeKey(m_window.get(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(m_undoShortcuts, 1);
  ASSERT_EQ(m_pencilShortcuts, 1);
  ASSERT_EQ(m_saveShortcuts, 1);

  // A field in the dialog still gets its keys.
  QPointer<ResultDialog<int>> dialog =
      new ResultDialog<int>(testTheme(), m_screen, [](std::optional<int>) {});
  auto* field = new QLineEdit;
  dialog->setContent(field);
  dialog->addCancelButton("Cancel");
  dialog->open();
  settle();
  ASSERT_TRUE(field->hasFocus());
  // Focus has left the body, which alone turns the body's own shortcuts off; the dialog keeps
  // the window's shortcuts off too.
  EXPECT_FALSE(m_body->isAncestorOf(QApplication::focusWidget()));
  // Ctrl+Z comes while the field is still empty, so the P typed after it stays in the text. That P
  // is a plain key and has to reach the field rather than the pencil shortcut.
  typeKey(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
  typeKey(m_window.get(), Qt::Key_P);
  typeKey(m_window.get(), Qt::Key_S, Qt::ControlModifier);
  // With the focus on a button no text field swallows the keys, so it is the dialog that must keep
  // them from the window. The field still reads "p", as the second P never got there.
  button(dialog, "Cancel")->setFocus(Qt::TabFocusReason);
  typeKey(m_window.get(), Qt::Key_P);
  typeKey(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field->text(), "p");
  EXPECT_EQ(m_undoShortcuts, 1);
  EXPECT_EQ(m_pencilShortcuts, 1);
  EXPECT_EQ(m_saveShortcuts, 1);

  typeKey(m_window.get(), Qt::Key_Escape);
  EXPECT_TRUE(dialog.isNull());
  // Closing put the focus back into the body, so its two shortcuts count on from 1 to 2.
  typeKey(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
  typeKey(m_window.get(), Qt::Key_P);
  EXPECT_EQ(m_undoShortcuts, 2);
  EXPECT_EQ(m_pencilShortcuts, 2);
}

TEST_F(DialogTest, ClicksOnWidgetsBelowLandOnTheScrim) {
  ResultDialog<int>* dialog = openDialog();
  const QPoint onBodyButton = centreInWindow(m_bodyButton);
  // The scrim is the dialog widget itself, so childAt gives the dialog for a point outside the
  // surface.
  EXPECT_EQ(m_window->childAt(onBodyButton), dialog);
  clickInWindow(m_window.get(), onBodyButton);
  EXPECT_EQ(m_bodyClicks, 0);
  EXPECT_EQ(m_results, (Results{std::nullopt}));
  // The first click was used up by dismissing the dialog; the same point now reaches the button.
  clickInWindow(m_window.get(), onBodyButton);
  EXPECT_EQ(m_bodyClicks, 1);
}

TEST_F(DialogTest, DialogsStackAndTheTopOneEndsFirst) {
  // The lower dialog records into its own list, so the test can tell which of the two ended.
  std::vector<std::optional<int>> lower;
  QPointer<ResultDialog<int>> checker = new ResultDialog<int>(
      testTheme(), m_screen, [&](std::optional<int> r) { lower.push_back(r); });
  checker->setTitle("Checkerboard Colors");
  auto* row = new IconButton(testTheme(), "edit", 20, "Light Cell");
  checker->setContent(row);
  checker->addResultButton("Done", ModalDialog::ButtonKind::Filled, 9);
  checker->open();
  settle();
  // The focus is put on the row so that closing the picker has a widget in the lower dialog to
  // return to.
  row->setFocus(Qt::TabFocusReason);

  // The picker opens over the settings dialog, owned by its content.
  ResultDialog<int>* picker = openDialog(row, "Pick Color");
  EXPECT_TRUE(picker->isOpen());
  EXPECT_TRUE(checker->isOpen());
  QWidget* onTop = m_window->childAt(picker->surface()->geometry().center());
  // childAt gives the deepest child at the point, so either the surface or something on it proves
  // that the picker is on top.
  EXPECT_TRUE(onTop == picker->surface() || picker->surface()->isAncestorOf(onTop));
  EXPECT_TRUE(focusInside(picker));
  // Tab keeps to the top dialog.
  for (int i = 0; i < 4; ++i) {
    // Four steps go past the picker's three buttons, so the wrap is covered too.
    typeKey(m_window.get(), Qt::Key_Tab);
    EXPECT_TRUE(focusInside(picker));
  }
  // Escape ends the top one only, and focus goes back to the dialog below.
  typeKey(m_window.get(), Qt::Key_Escape);
  EXPECT_EQ(m_results, (Results{std::nullopt}));
  EXPECT_TRUE(checker->isOpen());
  EXPECT_TRUE(row->hasFocus());
  EXPECT_TRUE(lower.empty());

  // Again, closed by a click on its scrim: the settings dialog stays.
  openDialog(row, "Pick Color");
  clickInWindow(m_window.get(), {10, 10});
  EXPECT_EQ(m_results.size(), 2u);
  EXPECT_TRUE(checker->isOpen());
  EXPECT_TRUE(lower.empty());

  // The stack unwinds in order: the picker gave the focus back to the row, and the settings dialog
  // now gives it back to the body.
  typeKey(m_window.get(), Qt::Key_Escape);
  EXPECT_TRUE(checker.isNull());
  EXPECT_EQ(lower, (Results{std::nullopt}));
  EXPECT_TRUE(m_bodyButton->hasFocus());
}

TEST_F(DialogTest, FollowsTheWindowAndKeepsItsSurfaceCentred) {
  ResultDialog<int>* dialog = openDialog();
  const auto expectCentred = [&] {
    EXPECT_EQ(dialog->geometry(), m_window->rect());
    const QRect surface = dialog->surface()->geometry();
    // One pixel of slack allows for rounding when the spare width or height is odd.
    EXPECT_NEAR(surface.center().x(), m_window->rect().center().x(), 1);
    EXPECT_NEAR(surface.center().y(), m_window->rect().center().y(), 1);
    // The minimum width gives way when the window less its two margins is narrower, as it is after
    // the resize to 320 below.
    EXPECT_GE(surface.width(),
              std::min(ModalDialog::kMinWidth, m_window->width() - 2 * ModalDialog::kWindowMargin));
    EXPECT_LE(surface.width(), ModalDialog::kMaxWidth);
  };
  expectCentred();
  m_window->resize(1200, 900);
  settle();
  expectCentred();
  m_window->resize(320, 300);
  settle();
  expectCentred();
  EXPECT_LE(dialog->surface()->width(), 320 - 2 * ModalDialog::kWindowMargin);
}

TEST_F(DialogTest, TallContentScrollsInsideTheWindow) {
  auto* dialog = new ModalDialog(testTheme(), m_screen);
  auto* content = new QWidget;
  // 2000 is far taller than the window of 600, so the surface has to stop at the margins and the
  // content has to scroll.
  content->setMinimumSize(300, 2000);
  dialog->setTitle("New Canvas");
  dialog->setContent(content);
  dialog->addButton("Close", ModalDialog::ButtonKind::Filled, [dialog] { dialog->dismiss(); });
  dialog->open();
  settle();
  const QRect surface = dialog->surface()->geometry();
  EXPECT_GE(surface.top(), ModalDialog::kWindowMargin);
  EXPECT_LE(surface.bottom(), m_window->height() - ModalDialog::kWindowMargin);
  // The action stays in view.
  QAbstractButton* close = button(dialog, "Close");
  EXPECT_TRUE(close->isVisible());
  // Having the button's lower edge within the surface shows that the actions stay outside the
  // scrolled part.
  EXPECT_LE(close->mapTo(m_window.get(), close->rect().bottomLeft()).y(), surface.bottom());
}

TEST_F(DialogTest, ContentKeepsItsFixedWidthAndScrollsSidewaysInANarrowWindow) {
  auto* dialog = new ModalDialog(testTheme(), m_screen);
  auto* content = new QWidget;
  content->setFixedWidth(320);  // the new-canvas form
  auto* layout = new QVBoxLayout(content);
  layout->addWidget(new QLabel("Preset Sizes"));
  dialog->setContent(content);
  dialog->addButton("Create", ModalDialog::ButtonKind::Filled, [] {});
  dialog->open();
  settle();
  EXPECT_EQ(content->width(), 320);
  // At 900 the window has room, so the surface is the content's 320 plus the padding on both
  // sides.
  EXPECT_EQ(dialog->surface()->width(), 320 + 2 * ModalDialog::kPadding);
  // A window of 300 cannot hold the 320 of content. The content must keep its width and not be
  // squeezed, so the horizontal scroll bar gets a range.
  m_window->resize(300, 500);
  settle();
  EXPECT_EQ(content->width(), 320);
  auto* scroll = dialog->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
}

TEST_F(DialogTest, TitleAndTextArePlain) {
  auto* dialog = new ModalDialog(testTheme(), m_screen);
  // QLabel guesses the format by default and would render these tags, so titles and file names
  // from outside could change how the dialog looks. Plain text shows them letter by letter.
  dialog->setTitle("<b>Load Error</b>");
  dialog->setText("File: <i>x</i>.json");
  bool closed = false;
  dialog->setOnClosed([&] { closed = true; });
  dialog->open();
  settle();
  auto* title = dialog->findChild<QLabel*>("dialogTitle");
  auto* text = dialog->findChild<QLabel*>("dialogText");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(title->textFormat(), Qt::PlainText);
  EXPECT_EQ(text->textFormat(), Qt::PlainText);
  EXPECT_EQ(title->text(), "<b>Load Error</b>");
  EXPECT_EQ(text->text(), "File: <i>x</i>.json");
  typeKey(m_window.get(), Qt::Key_Escape);
  // A plain ModalDialog has no result to deliver, so the closed callback is how its user learns of
  // the end.
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace mosalint
