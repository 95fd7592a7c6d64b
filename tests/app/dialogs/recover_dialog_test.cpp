/*
 * Checks the offer to recover unsaved work, first the two functions that word its time and size
 * lines, then the dialog that shows them. The current time is passed in, so the results do not
 * depend on the clock of the machine. The dialog's answer is stored in m_answer, with m_answered
 * telling an empty answer from none.
 */
#include "app/dialogs/recover_dialog.h"

#include <QPointer>
#include <QTest>

#include "app/widgets/result_dialog.h"
#include "dialog_testing.h"
#include "interchange/recovery_store.h"

namespace mosalint {
namespace {

using testing::clickOn;

TEST(RecoveryTimeText, SaysTodayAndYesterdayAndOtherwiseTheDate) {
  // Days are counted by calendar date, not by elapsed hours: 23:59:59 on January 1 is under ten
  // hours before this moment and still reads "Yesterday". Midnight and noon are both written as
  // 12, with AM and PM.
  const QDateTime now(QDate(2025, 1, 2), QTime(9, 30, 0));
  const struct {
    QDateTime written;
    const char* text;
  } cases[] = {
      {QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)), "Today, 3:04 AM"},
      {QDateTime(QDate(2025, 1, 2), QTime(0, 0, 0)), "Today, 12:00 AM"},
      {QDateTime(QDate(2025, 1, 1), QTime(23, 59, 59)), "Yesterday, 11:59 PM"},
      {QDateTime(QDate(2024, 12, 31), QTime(12, 0, 0)), "Dec 31, 2024, 12:00 PM"},
      // A clock set back since: the date, not "Tomorrow".
      {QDateTime(QDate(2025, 1, 3), QTime(8, 0, 0)), "Jan 3, 2025, 8:00 AM"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(recoveryTimeText(c.written, now), c.text);
}

TEST(RecoverySizeText, GivesWhatTheNoteKnowsAndAlwaysTheFileSize) {
  // With only the file size set, the text is the size alone; dimensions and frame count join it
  // once they are filled in.
  RecoveryCopy copy;
  copy.fileSize = 1234567;
  EXPECT_EQ(recoverySizeText(copy), "1.2 MB") << "no note";
  copy.width = 64;
  copy.height = 48;
  // One frame takes the singular word, and 950 bytes, below 1000, is shown without a larger unit.
  copy.frameCount = 1;
  copy.fileSize = 950;
  EXPECT_EQ(recoverySizeText(copy), "64 \u00D7 48 \u00B7 1 frame \u00B7 950 bytes");
  copy.frameCount = 40;
  // Units step by 1000: 3,000,000,000 bytes read 3.0 GB, where steps of 1024 would give 2.8. The
  // value also exceeds a signed 32-bit integer.
  copy.fileSize = 3'000'000'000;
  EXPECT_EQ(recoverySizeText(copy), "64 \u00D7 48 \u00B7 40 frames \u00B7 3.0 GB");
}

class RecoverDialogTest : public testing::DialogWindowTest {
 protected:
  ResultDialog<RecoverChoice>* open() {
    RecoveryCopy copy;
    copy.written = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5));
    copy.fileSize = 4000;
    copy.width = 16;
    copy.height = 16;
    copy.frameCount = 3;
    // Both fields are cleared on each opening, so a test that opens twice cannot pass on the first
    // dialog's answer.
    m_answer.reset();
    m_answered = false;
    auto* dialog = showRecoverDialog(testing::testTheme(), &m_window, copy,
                                     QDateTime(QDate(2025, 1, 2), QTime(9, 0, 0)),
                                     [this](std::optional<RecoverChoice> choice) {
                                       m_answer = choice;
                                       m_answered = true;
                                     });
    testing::settle();
    return dialog;
  }

  std::optional<RecoverChoice> m_answer;
  // Needed beside m_answer, which is empty both before any answer and after Escape.
  bool m_answered = false;
};

TEST_F(RecoverDialogTest, ShowsTheCopyAndAsksWithRecoverFocused) {
  QPointer<ResultDialog<RecoverChoice>> dialog = open();
  // The whole list is compared, so an extra label or a different order fails too. The 4000 bytes
  // appear as 4.0 kB.
  EXPECT_EQ(testing::labelTexts(dialog),
            (QStringList{"Recover unsaved work?",
                         "Mosalint closed unexpectedly. A copy of your unsaved work was kept:",
                         "Today, 3:04 AM", "16 \u00D7 16 \u00B7 3 frames \u00B7 4.0 kB"}));
  QAbstractButton* discard = testing::buttonLabelled(dialog, "Discard");
  QAbstractButton* recover = testing::buttonLabelled(dialog, "Recover");
  ASSERT_NE(discard, nullptr);
  ASSERT_NE(recover, nullptr);
  EXPECT_LT(discard->x(), recover->x()) << "the filled action last";
  EXPECT_EQ(QApplication::focusWidget(), recover);

  // Return at once keeps the work.
  QTest::keyClick(m_window.windowHandle(), Qt::Key_Return);
  testing::settle();
  EXPECT_TRUE(m_answered);
  EXPECT_EQ(m_answer, RecoverChoice::Recover);
  EXPECT_FALSE(dialog && dialog->isOpen());
}

TEST_F(RecoverDialogTest, DiscardAndEscapeAnswerAsTheySay) {
  ResultDialog<RecoverChoice>* dialog = open();
  clickOn(testing::buttonLabelled(dialog, "Discard"));
  EXPECT_EQ(m_answer, RecoverChoice::Discard);
  open();
  QTest::keyClick(m_window.windowHandle(), Qt::Key_Escape);
  testing::settle();
  // Shows that Escape did call back; the empty m_answer alone would look the same if nothing had
  // happened.
  EXPECT_TRUE(m_answered);
  EXPECT_EQ(m_answer, std::nullopt);
}

}  // namespace
}  // namespace mosalint
