/*
 * Opens the about dialog with a scripted version lookup and a scripted URL opener, so each test
 * decides when an answer arrives and what it says. Messages the dialog reports are gathered in
 * m_snacks. Both tests also let an answer come in after the dialog has closed, which must neither
 * crash nor report anything.
 */
#include "app/dialogs/about_dialog.h"

#include <QPointer>
#include <memory>

#include "dialog_testing.h"
#include "support/scripted_app_info.h"
#include "support/scripted_url_opener.h"

namespace mosalint {
namespace {

using testing::clickOn;

const QString kPage = "https://example.org/more";

class AboutDialogTest : public testing::DialogWindowTest {
 protected:
  // Returns with the version lookup still waiting; the label shows "..." until the test calls
  // finishNext.
  ModalDialog* open() {
    ModalDialog* dialog = showAboutAppDialog(testing::testTheme(), &m_window, m_info, m_opener,
                                             kPage, [this](const QString& t) { m_snacks << t; });
    testing::settle();
    return dialog;
  }
  static QString version(ModalDialog* dialog) {
    return dialog->findChild<QLabel*>("aboutVersion")->text();
  }

  ScriptedAppInfo m_info;
  std::shared_ptr<ScriptedUrlOpener> m_opener = std::make_shared<ScriptedUrlOpener>();
  QStringList m_snacks;
};

TEST_F(AboutDialogTest, ShowsTheNameTheDescriptionAndTheVersionOnceLookedUp) {
  ModalDialog* dialog = open();
  EXPECT_EQ(dialog->findChild<QLabel*>("aboutName")->text(), "Mosalint");
  EXPECT_EQ(dialog->findChild<QLabel*>("aboutDescription")->text(),
            "A pixel art editor.\nA digital creative space where your imagination meets "
            "beautiful, retro-style pixel art.");
  EXPECT_EQ(version(dialog), "Version ...");
  m_info.finishNext("1.0.6");
  EXPECT_EQ(version(dialog), "Version 1.0.6");
  EXPECT_NE(testing::buttonLabelled(dialog, "More Apps"), nullptr);
  // Taken before the click, since the raw pointer may dangle afterwards; the check accepts a
  // dialog already deleted or one merely closed.
  QPointer<ModalDialog> closed = dialog;  // a dialog deletes itself once it has ended
  clickOn(testing::buttonLabelled(dialog, "Close"));
  EXPECT_TRUE(!closed || !closed->isOpen());

  // Each opening looks the version up afresh.
  dialog = open();
  EXPECT_EQ(version(dialog), "Version ...");
  // A lookup without a result shows a question mark, while an empty version, further down, is
  // shown as it is.
  m_info.finishNext(std::nullopt);
  EXPECT_EQ(version(dialog), "Version ?");
  dialog->dismiss();
  dialog = open();
  m_info.finishNext("");
  EXPECT_EQ(version(dialog), "Version ");
  // A click beside the dialog closes it too; an answer after that finds nothing to change.
  closed = dialog;
  testing::clickInWindow(&m_window, {5, 5});
  EXPECT_TRUE(!closed || !closed->isOpen());
  open();
  testing::typeKey(&m_window, Qt::Key_Escape);
  // Deletes the dialog for real before the answer comes, so that a callback still using it would
  // be caught.
  testing::runDeferredDeletes();
  EXPECT_TRUE(m_info.finishNext("1.0.6"));
}

TEST_F(AboutDialogTest, MoreAppsOpensThePageEachTimeAndReportsOnlyErrorsWhileShown) {
  ModalDialog* dialog = open();
  QAbstractButton* more = testing::buttonLabelled(dialog, "More Apps");
  clickOn(more);
  clickOn(more);
  // One request for each click, even while the first is unanswered; fatal because the list is
  // indexed next.
  ASSERT_EQ(m_opener->urls().size(), 2u);
  EXPECT_EQ(m_opener->urls()[0], QUrl(kPage));
  EXPECT_TRUE(dialog->isOpen()) << "the dialog stays";
  // Answers the two waiting clicks: one success, one failure with an empty error text.
  m_opener->finishNext(UrlOpenResult{true, {}});
  m_opener->finishNext(UrlOpenResult{false, {}});
  EXPECT_TRUE(m_snacks.isEmpty()) << "not opening without an error says nothing";

  clickOn(more);
  m_opener->finishNext(UrlOpenResult{false, "no browser installed"});
  EXPECT_EQ(m_snacks, QStringList{"Failed to open browser: no browser installed"});
  EXPECT_TRUE(dialog->isOpen());

  clickOn(more);
  clickOn(testing::buttonLabelled(dialog, "Close"));
  m_opener->finishNext(UrlOpenResult{false, "too late"});
  // The one message is still the earlier "no browser installed".
  EXPECT_EQ(m_snacks.size(), 1) << "the dialog has gone";
}

}  // namespace
}  // namespace mosalint
