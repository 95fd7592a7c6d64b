/*
 * Runs RecentlyUsedList::add on list files in a temporary folder and checks what it leaves there,
 * then checks which path standardPath picks. The fixture builds the use to record, with a fixed
 * time so that written stamps can be compared as text. add returns nothing on success and a
 * message on failure. Results are read back by readList, a small parser of its own, so the tests
 * compare the meaning of the XML and not its layout; raw bytes are compared only where a file must
 * stay unchanged or the parser drops a detail.
 */
#include "interchange/recently_used_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <map>

#include "support/file_helpers.h"

namespace mosalint {
namespace {

// One bookmark as a desktop reads it.
struct Bookmark {
  QString href;
  // Kept as text, so that a stamp with six decimals left by another program can be told from one
  // rewritten with three.
  QString modified;
  QString mimeType;
  // Application name -> count.
  std::map<QString, int> applications;
};

// The list as a desktop reads it; the test fails when it is not well-formed.
std::vector<Bookmark> readList(const QString& path) {
  std::vector<Bookmark> bookmarks;
  QXmlStreamReader reader(testing::contents(path));
  const QString bookmarkNs =
      QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
  const QString mimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
  // Only start elements matter. A MIME type or application is given to the bookmark begun last,
  // which relies on those elements standing inside a bookmark.
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    // name() gives the local name without its prefix, so the namespace is what tells the plain
    // bookmark element from those of the bookmark extension.
    if (reader.name() == QStringLiteral("bookmark") && reader.namespaceUri().isEmpty()) {
      bookmarks.push_back({reader.attributes().value("href").toString(),
                           reader.attributes().value("modified").toString(),
                           {},
                           {}});
    } else if (reader.namespaceUri() == mimeNs && reader.name() == QStringLiteral("mime-type")) {
      bookmarks.back().mimeType = reader.attributes().value("type").toString();
    } else if (reader.namespaceUri() == bookmarkNs &&
               reader.name() == QStringLiteral("application")) {
      // Keyed by name, so a program listed twice in one bookmark would show only its last count. A
      // missing count reads as 0.
      bookmarks.back().applications[reader.attributes().value("name").toString()] =
          reader.attributes().value("count").toInt();
    }
  }
  // atEnd() also turns true at the first error, so a broken list ends the loop early and only this
  // check tells it from a complete one.
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return bookmarks;
}

// Another program's list, as a desktop writes it: one file used by two programs, one by another.
const char* const kOthersList = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///home/u/notes.txt" added="2026-01-02T03:04:05.000000Z" modified="2026-01-02T03:04:05.000000Z" visited="2026-01-02T03:04:05.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/plain"/>
        <bookmark:applications>
          <bookmark:application name="gedit" exec="&apos;gedit %u&apos;" modified="2026-01-02T03:04:05.000000Z" count="3"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
  <bookmark href="%1" added="2026-01-02T03:04:05.000000Z" modified="2026-01-02T03:04:05.000000Z" visited="2026-01-02T03:04:05.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="application/x-mosalint-project"/>
        <bookmark:applications>
          <bookmark:application name="Text Editor" exec="&apos;text-editor %u&apos;" modified="2026-01-02T03:04:05.000000Z" count="1"/>
          <bookmark:application name="Mosalint" exec="&apos;mosalint %f&apos;" modified="2026-01-02T03:04:05.000000Z" count="2"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)";

// Each test gets a fresh folder and no list at the start, so a test that needs an existing list
// writes it first.
class RecentlyUsedListTest : public ::testing::Test {
 protected:
  RecentlyUsedList::Use use(const QString& file) const {
    return {file, RecentlyUsedList::projectMimeType(file), QStringLiteral("Mosalint"),
            QStringLiteral("'mosalint %f'"),
            QDateTime(QDate(2026, 12, 19), QTime(12, 30, 0), Qt::UTC)};
  }
  // The fully encoded form is the one expected in the file: a "#" in a name becomes %23, as it
  // would otherwise begin a fragment.
  QString href(const QString& file) const {
    return QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
  }

  // Must stay declared before m_list, whose initializer asks it for a path.
  QTemporaryDir m_home;
  // The "data" folder does not exist at first. Tests that write a list make it themselves; the
  // missing-list test leaves that to add.
  QString m_list = m_home.filePath(QStringLiteral("data/recently-used.xbel"));
};

TEST_F(RecentlyUsedListTest, AMissingListIsCreatedWithTheEntry) {
  // The space, the "#" and the non-ASCII letter all need encoding in a URL.
  const QString file = QStringLiteral("/home/u/art/hero #1 ä.mosalint.json");
  ASSERT_EQ(RecentlyUsedList::add(m_list, use(file)), std::nullopt);
  const std::vector<Bookmark> bookmarks = readList(m_list);
  ASSERT_EQ(bookmarks.size(), 1u);
  EXPECT_EQ(bookmarks[0].href, href(file));
  EXPECT_TRUE(bookmarks[0].href.contains(QStringLiteral("%23"))) << "the href is encoded";
  EXPECT_EQ(bookmarks[0].mimeType, "application/x-mosalint-project");
  EXPECT_EQ(bookmarks[0].modified, "2026-12-19T12:30:00.000Z");
  EXPECT_EQ(bookmarks[0].applications, (std::map<QString, int>{{"Mosalint", 1}}));
}

// Every other entry and every other program's use stays; this program's count goes up.
TEST_F(RecentlyUsedListTest, AnExistingListKeepsEverythingElse) {
  const QString ours = QStringLiteral("/home/u/art/walk.mosalint.json");
  const QString other = QStringLiteral("/home/u/art/plain.json");
  QDir().mkpath(QFileInfo(m_list).absolutePath());
  // arg() replaces only numbered markers, so %1 becomes our file's address while the %u and %f of
  // the exec attributes stay as they are.
  testing::writeFile(m_list, QString::fromUtf8(kOthersList).arg(href(ours)).toUtf8());

  // The first add finds its file in the list and updates that entry in place, taking our count
  // from 2 to 3. The second finds none and appends, which gives three entries.
  ASSERT_EQ(RecentlyUsedList::add(m_list, use(ours)), std::nullopt);
  ASSERT_EQ(RecentlyUsedList::add(m_list, use(other)), std::nullopt);
  const std::vector<Bookmark> bookmarks = readList(m_list);
  ASSERT_EQ(bookmarks.size(), 3u);
  EXPECT_EQ(bookmarks[0].href, "file:///home/u/notes.txt");
  EXPECT_EQ(bookmarks[0].modified, "2026-01-02T03:04:05.000000Z");
  EXPECT_EQ(bookmarks[0].applications, (std::map<QString, int>{{"gedit", 3}}));
  EXPECT_EQ(bookmarks[1].href, href(ours));
  EXPECT_EQ(bookmarks[1].modified, "2026-12-19T12:30:00.000Z");
  EXPECT_EQ(bookmarks[1].applications,
            (std::map<QString, int>{{"Text Editor", 1}, {"Mosalint", 3}}));
  EXPECT_EQ(bookmarks[2].href, href(other));
  // A plain .json name gets the general type, while .mosalint.json gets the project's own.
  EXPECT_EQ(bookmarks[2].mimeType, "application/json");
  // readList does not keep exec, so the raw text is searched. Both spellings of the apostrophe are
  // the same value in XML, and either may be written.
  EXPECT_TRUE(testing::contents(m_list).contains("exec=\"&apos;gedit %u&apos;\"") ||
              testing::contents(m_list).contains("exec=\"'gedit %u'\""));
}

// A file used by another program only: this program joins its list of applications.
TEST_F(RecentlyUsedListTest, AnotherProgramsEntryGainsThisProgram) {
  const QString file = QStringLiteral("/home/u/notes.txt");
  QDir().mkpath(QFileInfo(m_list).absolutePath());
  // The second entry gets an unrelated address, so only the gedit entry matches the file. The list
  // stays at two entries and gedit keeps its count of 3.
  testing::writeFile(m_list, QString::fromUtf8(kOthersList).arg("file:///x").toUtf8());
  ASSERT_EQ(RecentlyUsedList::add(m_list, use(file)), std::nullopt);
  const std::vector<Bookmark> bookmarks = readList(m_list);
  ASSERT_EQ(bookmarks.size(), 2u);
  EXPECT_EQ(bookmarks[0].applications, (std::map<QString, int>{{"gedit", 3}, {"Mosalint", 1}}));
}

// Something that is not such a list is never replaced: the desktop's own file is worth more than
// one entry.
TEST_F(RecentlyUsedListTest, AListThatIsNotOneIsLeftAlone) {
  // In turn: no XML, XML whose bookmark is never closed, and well-formed XML with another root
  // element. The last shows that parsing without error is not enough.
  const QByteArray cases[] = {
      "not xml at all",
      "<?xml version=\"1.0\"?><xbel><bookmark href=\"x\"></xbel>",
      "<?xml version=\"1.0\"?><html><body/></html>",
  };
  QDir().mkpath(QFileInfo(m_list).absolutePath());
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.toStdString());
    testing::writeFile(m_list, bytes);
    const std::optional<QString> failure =
        RecentlyUsedList::add(m_list, use(QStringLiteral("/a.mosalint.json")));
    // Stops here when add reported success, since the next line reads the message.
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->contains(QStringLiteral("left as it is"))) << failure->toStdString();
    EXPECT_EQ(testing::contents(m_list), bytes);
  }
}

TEST_F(RecentlyUsedListTest, TheListIsInTheDataFolderTheEnvironmentNames) {
  // The variable belongs to the whole process, so it is put back at the end for later tests. The
  // checks between use EXPECT, which carries on after a failure and so still reaches the
  // restoring.
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
  EXPECT_EQ(RecentlyUsedList::standardPath(),
            m_home.path() + QStringLiteral("/recently-used.xbel"));
  // The desktop base-folder rules ignore a relative folder.
  qputenv("XDG_DATA_HOME", "relative/place");
  EXPECT_EQ(RecentlyUsedList::standardPath(),
            QDir::homePath() + QStringLiteral("/.local/share/recently-used.xbel"));
  qunsetenv("XDG_DATA_HOME");
  EXPECT_EQ(RecentlyUsedList::standardPath(),
            QDir::homePath() + QStringLiteral("/.local/share/recently-used.xbel"));
  // A null array means the variable was not set, which differs from set but empty; the first must
  // be unset again, not set to an empty value.
  if (saved.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", saved);
  }
}

}  // namespace
}  // namespace mosalint
