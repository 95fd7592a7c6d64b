// The keyboard in every dialog: the first focus is on the filled action, with its ring showing,
// and Enter presses that action from wherever the keyboard is, unless another action's ring shows.
#include <QCheckBox>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "support/scripted_app_info.h"
#include "support/scripted_url_opener.h"
#include "app/dialogs/about_dialog.h"
#include "app/dialogs/checker_settings_dialog.h"
#include "app/dialogs/color_picker_dialog.h"
#include "app/dialogs/import_image_dialog.h"
#include "app/dialogs/load_error_dialog.h"
#include "app/dialogs/new_canvas_dialog.h"
#include "app/dialogs/recover_dialog.h"
#include "app/dialogs/resize_canvas_dialog.h"
#include "app/dialogs/unsaved_changes_dialog.h"
#include "app/widgets/choice_chip.h"
#include "app/widgets/material_button.h"
#include "app/widgets/slider.h"
#include "dialog_testing.h"
#include "interchange/recovery_store.h"

namespace mosalint {
namespace {

using testing::buttonLabelled;
using testing::clickOn;
using testing::settle;
using testing::testTheme;
using testing::typeKey;

QString sizeText(const CanvasSize& size) {
  return QStringLiteral("%1x%2").arg(size.width).arg(size.height);
}

// The openers turn the dialogs' results into strings, so one table can check dialogs whose
// callbacks take different types.
class DialogKeysTest : public testing::DialogWindowTest {
 protected:
  // Each dialog as the editor opens it; what it delivers is written to m_outcomes.
  ModalDialog* unsaved() {
    return showUnsavedChangesDialog(
        testTheme(), &m_window, [this](std::optional<UnsavedChoice> choice) {
          // Indexed by the enumerator's number, so this order must match UnsavedChoice: Discard 0,
          // Cancel 1, Save 2. An empty optional becomes "nothing", which is distinct from the
          // choice Cancel.
          static const char* names[] = {"Discard", "Cancel", "Save"};
          m_outcomes << (choice ? names[static_cast<int>(*choice)] : "nothing");
        });
  }
  ModalDialog* recover() {
    RecoveryCopy copy;
    copy.written = QDateTime(QDate(2025, 1, 2), QTime(3, 4));
    copy.fileSize = 1234;
    return showRecoverDialog(testTheme(), &m_window, copy, copy.written,
                             [this](std::optional<RecoverChoice> choice) {
                               m_outcomes << (!choice                             ? "nothing"
                                              : *choice == RecoverChoice::Recover ? "Recover"
                                                                                  : "Discard");
                             });
  }
  ModalDialog* loadError() {
    ModalDialog* dialog =
        showLoadErrorDialog(testTheme(), &m_window, "missing.json", "File not found.", "error");
    // This dialog has no result to deliver, so its closing is recorded instead. Setting the
    // handler after the dialog is shown is in time, because showing it does not wait for the user.
    dialog->setOnClosed([this] { m_outcomes << "closed"; });
    return dialog;
  }
  NewCanvasDialog* newCanvas() {
    return showNewCanvasDialog(testTheme(), &m_window, [this](std::optional<CanvasSize> size) {
      m_outcomes << (size ? sizeText(*size) : "nothing");
    });
  }
  ResizeCanvasDialog* resizeCanvas() {
    return showResizeCanvasDialog(
        testTheme(), &m_window, 12, 5, [this](std::optional<CanvasResizeChoice> choice) {
          // Joins both results, as in "12x5 Top Right", so that one comparison covers the size and
          // the anchor.
          m_outcomes << (choice ? sizeText({choice->width, choice->height}) + " " +
                                      ResizeCanvasDialog::anchorName(choice->anchor)
                                : "nothing");
        });
  }
  ImportImageDialog* import() {
    // The dialog proposes the picture's own size, hence the "6x4" that the tests expect.
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(0xFF336699);
    return showImportImageDialog(
        testTheme(), &m_window, DecodedPicture{picture, QString()},
        [this](std::optional<ImportImageChoice> choice) {
          m_outcomes << (choice ? sizeText({choice->width, choice->height}) : "nothing");
        });
  }
  ColorPickerDialog* picker() {
    return showColorPickerDialog(testTheme(), &m_window, 0xFF3A7BD5,
                                 [this](std::optional<std::uint32_t> color) {
                                   // Base 16 without prefix or padding and in lower case:
                                   // 0xFF3A7BD5 becomes "ff3a7bd5". The alpha of 0xFF keeps it at
                                   // eight digits.
                                   m_outcomes << (color ? QString::number(*color, 16) : "nothing");
                                 });
  }
  ModalDialog* about() {
    ModalDialog* dialog = showAboutAppDialog(testTheme(), &m_window, m_info, m_opener,
                                             "https://example.org", nullptr);
    dialog->setOnClosed([this] { m_outcomes << "closed"; });
    return dialog;
  }
  ModalDialog* checker() {
    // The colours passed to the first callback are ignored; only the closing is recorded.
    return showCheckerSettingsDialog(
        testTheme(), &m_window, 0xFFE0E0E0, 0xFFFFFFFF, [](std::uint32_t, std::uint32_t) {},
        [this] { m_outcomes << "closed"; });
  }

  // Null when nothing has the focus or when the focus is on another kind of widget, such as a text
  // field.
  static MaterialButton* focusedButton() {
    return dynamic_cast<MaterialButton*>(QApplication::focusWidget());
  }

  QTemporaryDir m_folder;
  ScriptedAppInfo m_info;
  std::shared_ptr<ScriptedUrlOpener> m_opener = std::make_shared<ScriptedUrlOpener>();
  QStringList m_outcomes;
};

// Enter straight after the dialog opens presses its filled action, which holds the first focus
// and shows its ring ("Save" in Unsaved Changes, never "Discard").
TEST_F(DialogKeysTest, EnterAtOncePressesTheFilledActionWhichHasTheFirstFocusAndItsRing) {
  struct Case {
    const char* name;
    // The openers return different dialog classes; std::function converts them to the common base
    // pointer, so one loop can run them.
    std::function<ModalDialog*()> open;
    const char* focused;  // the action with the first focus
    const char* outcome;  // what Enter delivers
  };
  // The outcomes are what an untouched dialog delivers: New Canvas starts at 16x16, and Resize
  // Canvas keeps the 12 x 5 it was opened with, anchored at the centre.
  const Case cases[] = {
      {"Unsaved Changes", [this] { return unsaved(); }, "Save", "Save"},
      {"Recover", [this] { return recover(); }, "Recover", "Recover"},
      {"Load Error", [this] { return loadError(); }, "OK", "closed"},
      {"New Canvas", [this] { return newCanvas(); }, "Create", "16x16"},
      {"Resize Canvas", [this] { return resizeCanvas(); }, "Resize", "12x5 Center"},
      {"Import", [this] { return import(); }, "Import", "6x4"},
      {"Pick Color", [this] { return picker(); }, "Select", "ff3a7bd5"},
      {"About", [this] { return about(); }, "Close", "closed"},
      {"Checkerboard", [this] { return checker(); }, "Done", "closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_outcomes.clear();
    // Enter closes the dialog and may lead to its deletion too. The guarded pointer goes null in
    // that case, so the last check can accept a deleted dialog as well as a closed one.
    QPointer<ModalDialog> dialog = c.open();
    settle();
    ASSERT_TRUE(dialog && dialog->isOpen());
    // Three separate things must agree: where the focus is, which button the dialog holds as its
    // default, and whether the ring shows.
    MaterialButton* focused = focusedButton();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(), c.focused);
    EXPECT_EQ(focused, dialog->defaultButton());
    EXPECT_TRUE(focused->hasVisibleFocus());
    typeKey(&m_window, Qt::Key_Return);
    EXPECT_EQ(m_outcomes, QStringList{c.outcome});
    EXPECT_TRUE(!dialog || !dialog->isOpen());
  }
}

// Wherever a click or typing left the keyboard inside the dialog (a chip, a field, a checkbox, a
// slider), Enter presses the filled action, which then takes what was chosen.
TEST_F(DialogKeysTest, EnterAfterAClickOrTypingInTheContentPressesTheFilledAction) {
  // The outcomes are not cleared between the dialogs here, so the second check lists both canvases
  // and the later ones look only at the last entry.
  NewCanvasDialog* canvas = newCanvas();
  settle();
  clickOn(canvas->presetChip(2));  // 32x32
  ASSERT_TRUE(canvas->presetChip(2)->hasFocus());
  typeKey(&m_window, Qt::Key_Return);
  EXPECT_EQ(m_outcomes, QStringList{"32x32"});

  canvas = newCanvas();
  settle();
  typeInto(canvas->widthField(), "40");
  typeInto(canvas->heightField(), "30");
  // Key_Enter is the key on the number pad; the other steps send Key_Return, and both must press
  // the action.
  typeKey(&m_window, Qt::Key_Enter);
  EXPECT_EQ(m_outcomes, (QStringList{"32x32", "40x30"}));

  ResizeCanvasDialog* resize = resizeCanvas();
  settle();
  // Clicking an anchor changes only the anchor; the size stays at the 12x5 the dialog was opened
  // with.
  clickOn(resize->anchorButton(CanvasAnchor::TopRight));
  ASSERT_TRUE(resize->anchorButton(CanvasAnchor::TopRight)->hasFocus());
  typeKey(&m_window, Qt::Key_Return);
  EXPECT_EQ(m_outcomes.last(), "12x5 Top Right");

  ImportImageDialog* picture = import();
  settle();
  // Ticking the box changes no number by itself, so the result is still the picture's 6x4.
  clickOn(picture->customCheckBox());
  ASSERT_TRUE(picture->customCheckBox()->hasFocus());
  typeKey(&m_window, Qt::Key_Return);
  EXPECT_EQ(m_outcomes.last(), "6x4");

  ColorPickerDialog* colour = picker();
  settle();
  Slider* lightness = colour->lightnessSlider();
  // Clicks where the thumb would be at lightness 1, which gives white whatever the hue and
  // saturation. The slider then has the focus but leaves Return to the dialog.
  testing::clickInWindow(&m_window,
                         lightness->mapTo(&m_window, lightness->thumbCentre(1.0).toPoint()));
  ASSERT_TRUE(lightness->hasFocus());
  typeKey(&m_window, Qt::Key_Return);
  EXPECT_EQ(m_outcomes.last(), "ffffffff");
}

// An action the keyboard was moved to (its ring showing) takes Enter itself; the other actions'
// do not.
TEST_F(DialogKeysTest, EnterOnAnActionWhoseRingShowsPressesThatAction) {
  unsaved();
  settle();
  typeKey(&m_window, Qt::Key_Tab);  // from "Save" round to "Discard"
  ASSERT_EQ(focusedButton()->text(), "Discard");
  EXPECT_TRUE(focusedButton()->hasVisibleFocus());
  typeKey(&m_window, Qt::Key_Tab);
  ASSERT_EQ(focusedButton()->text(), "Cancel");
  typeKey(&m_window, Qt::Key_Return);
  // "Cancel" and not "nothing", as this button delivers a choice. Had the default "Save" been
  // pressed as well, the list would hold a second entry.
  EXPECT_EQ(m_outcomes, QStringList{"Cancel"});
}

}  // namespace
}  // namespace mosalint
