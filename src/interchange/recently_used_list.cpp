/*
 * Records one use of a file in an XML bookmark list by copying the list token by token and
 * changing it on the way through. add() loads the list, or starts from an empty one, and withUse()
 * feeds a reader's tokens to a writer, editing the matching bookmark or appending a new one before
 * the root closes. The smaller write functions produce the elements that go in. The file is
 * written only after the whole input has parsed, so an earlier failure leaves it untouched and
 * comes back as a message.
 */
#include "interchange/recently_used_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "interchange/atomic_file_writer.h"

namespace mosalint {
namespace {

// Elements are matched and written by namespace URI, not by prefix, so a list that binds other
// prefixes still works. Keep both URIs equal to those declared in emptyList().
const QString kBookmarkNamespace =
    QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString kMimeNamespace =
    QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
const QString kMetadataOwner = QStringLiteral("http://freedesktop.org");

// The most the list may hold for it to be read here; desktops keep it far smaller.
constexpr qint64 kMaxListBytes = 64 * 1024 * 1024;

QString timeText(const QDateTime& time) {
  // Converting first makes the text end in Z: 14:30 at UTC+2 is written as 12:30:00.000Z.
  return time.toUTC().toString(Qt::ISODateWithMs);
}

// Writes this program's <bookmark:application>, counting count uses.
void writeApplication(QXmlStreamWriter& writer, const RecentlyUsedList::Use& use, int count) {
  // An empty element takes the attributes written after it and needs no writeEndElement().
  writer.writeEmptyElement(kBookmarkNamespace, QStringLiteral("application"));
  writer.writeAttribute(QStringLiteral("name"), use.applicationName);
  writer.writeAttribute(QStringLiteral("exec"), use.exec);
  writer.writeAttribute(QStringLiteral("modified"), timeText(use.time));
  writer.writeAttribute(QStringLiteral("count"), QString::number(count));
}

// <info> with the file's type and this program's use; at depth (for the indentation).
void writeInfo(QXmlStreamWriter& writer, const RecentlyUsedList::Use& use, int depth) {
  const auto indent = [&writer](int level) {
    writer.writeCharacters(QStringLiteral("\n") + QString(level * 2, QLatin1Char(' ')));
  };
  indent(depth);
  writer.writeStartElement(QStringLiteral("info"));
  indent(depth + 1);
  writer.writeStartElement(QStringLiteral("metadata"));
  writer.writeAttribute(QStringLiteral("owner"), kMetadataOwner);
  indent(depth + 2);
  writer.writeEmptyElement(kMimeNamespace, QStringLiteral("mime-type"));
  // The type is written only with a new info block; an entry that already lists applications keeps
  // the type it has.
  writer.writeAttribute(QStringLiteral("type"), use.mimeType);
  indent(depth + 2);
  writer.writeStartElement(kBookmarkNamespace, QStringLiteral("applications"));
  indent(depth + 3);
  writeApplication(writer, use, 1);
  indent(depth + 2);
  writer.writeEndElement();
  indent(depth + 1);
  writer.writeEndElement();
  indent(depth);
  writer.writeEndElement();
}

// Expects the writer to stand just before the root's end tag. A new entry has one time for all
// three attributes and a count of 1.
void writeNewBookmark(QXmlStreamWriter& writer, const RecentlyUsedList::Use& use,
                      const QString& href) {
  writer.writeCharacters(QStringLiteral("\n  "));
  writer.writeStartElement(QStringLiteral("bookmark"));
  writer.writeAttribute(QStringLiteral("href"), href);
  const QString time = timeText(use.time);
  writer.writeAttribute(QStringLiteral("added"), time);
  writer.writeAttribute(QStringLiteral("modified"), time);
  writer.writeAttribute(QStringLiteral("visited"), time);
  writeInfo(writer, use, 2);
  writer.writeCharacters(QStringLiteral("\n  "));
  writer.writeEndElement();
  writer.writeCharacters(QStringLiteral("\n"));
}

QByteArray emptyList() {
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<xbel version=\"1.0\"\n"
      "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
      "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
      ">\n"
      "</xbel>\n");
}

// The list with use recorded; nothing when the list is not a well-formed bookmark file.
std::optional<QByteArray> withUse(const QByteArray& list, const RecentlyUsedList::Use& use) {
  const QString href = QUrl::fromLocalFile(use.filePath).toString(QUrl::FullyEncoded);
  QXmlStreamReader reader(list);
  QByteArray out;
  QXmlStreamWriter writer(&out);
  // The root is depth 1 and its direct children depth 2, so a bookmark nested deeper is copied
  // unchanged. Each path that consumes an end tag must lower depth once.
  int depth = 0;
  bool inOurs = false;
  bool found = false;
  bool applicationDone = false;
  bool sawRoot = false;
  while (!reader.atEnd()) {
    reader.readNext();
    switch (reader.tokenType()) {
      case QXmlStreamReader::StartElement: {
        ++depth;
        if (depth == 1) {
          if (reader.name() != QStringLiteral("xbel")) return std::nullopt;
          sawRoot = true;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        if (depth == 2 && reader.name() == QStringLiteral("bookmark") &&
            attributes.value(QStringLiteral("href")) == href && !found) {
          inOurs = true;
          found = true;
          // Its times say this use; every other attribute stays.
          writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
          // The reader keeps namespace declarations apart from the attributes, so they are copied
          // separately.
          for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
            writer.writeNamespace(declaration.namespaceUri().toString(),
                                  declaration.prefix().toString());
          for (const QXmlStreamAttribute& attribute : attributes) {
            if (attribute.qualifiedName() == QStringLiteral("modified") ||
                attribute.qualifiedName() == QStringLiteral("visited"))
              continue;
            writer.writeAttribute(attribute);
          }
          const QString time = timeText(use.time);
          writer.writeAttribute(QStringLiteral("modified"), time);
          writer.writeAttribute(QStringLiteral("visited"), time);
          // Goes on with the while loop, as the start tag is already written and
          // writeCurrentToken() would write it twice.
          continue;
        }
        if (inOurs && reader.namespaceUri() == kBookmarkNamespace &&
            reader.name() == QStringLiteral("application") &&
            attributes.value(QStringLiteral("name")) == use.applicationName) {
          bool ok = false;
          const int count = attributes.value(QStringLiteral("count")).toInt(&ok);
          // A count of 4 becomes 5; one that is missing, not a number or below 1 starts again at
          // 1.
          writeApplication(writer, use, ok && count > 0 ? count + 1 : 1);
          // This reads past the element's own end tag, which the EndElement case then never sees,
          // so depth is lowered here.
          reader.skipCurrentElement();
          --depth;
          applicationDone = true;
          continue;
        }
        writer.writeCurrentToken(reader);
        break;
      }
      case QXmlStreamReader::EndElement:
        if (inOurs && reader.namespaceUri() == kBookmarkNamespace &&
            reader.name() == QStringLiteral("applications") && !applicationDone) {
          // The whitespace before this end tag is already copied; two more spaces set the new
          // element one level deeper.
          writer.writeCharacters(QStringLiteral("  "));
          writeApplication(writer, use, 1);
          writer.writeCharacters(QStringLiteral("\n          "));
          applicationDone = true;
        }
        if (inOurs && depth == 2) {
          // No applications element was met in this entry, so a whole info block goes in before
          // the bookmark closes.
          if (!applicationDone) writeInfo(writer, use, 2);
          inOurs = false;
        }
        // Last chance to append: after the root's end tag nothing more may be added.
        if (depth == 1 && !found) writeNewBookmark(writer, use, href);
        writer.writeCurrentToken(reader);
        --depth;
        break;
      case QXmlStreamReader::Invalid:
        return std::nullopt;
      default:
        writer.writeCurrentToken(reader);
        break;
    }
  }
  // An error inside skipCurrentElement() can end the loop without reaching the Invalid case, so it
  // is checked again here.
  if (reader.hasError() || !sawRoot) return std::nullopt;
  return out;
}

}  // namespace

QString RecentlyUsedList::standardPath() {
  const QString data = qEnvironmentVariable("XDG_DATA_HOME");
  // A relative value would make the list's place depend on the working directory.
  const QString folder = !data.isEmpty() && QDir::isAbsolutePath(data)
                             ? data
                             : QDir::homePath() + QStringLiteral("/.local/share");
  return folder + QStringLiteral("/recently-used.xbel");
}

QString RecentlyUsedList::projectMimeType(const QString& path) {
  if (path.endsWith(QStringLiteral(".mosalint.json"), Qt::CaseInsensitive))
    return QStringLiteral("application/x-mosalint-project");
  return QStringLiteral("application/json");
}

std::optional<QString> RecentlyUsedList::add(const QString& listPath, const Use& use) {
  QByteArray list = emptyList();
  QFile file(listPath);
  if (file.exists()) {
    // Checked before reading, so an oversized file is never loaded; exactly 64 MiB still passes.
    if (QFileInfo(listPath).size() > kMaxListBytes)
      return QStringLiteral("%1 is too large to update").arg(QDir::toNativeSeparators(listPath));
    if (!file.open(QIODevice::ReadOnly)) {
      return QStringLiteral("%1 cannot be read: %2")
          .arg(QDir::toNativeSeparators(listPath), file.errorString());
    }
    list = file.readAll();
    file.close();
  }
  const std::optional<QByteArray> updated = withUse(list, use);
  if (!updated) {
    return QStringLiteral("%1 is not a list of recently used files; it is left as it is")
        .arg(QDir::toNativeSeparators(listPath));
  }
  // The data folder may not exist yet when the first use is recorded.
  QDir().mkpath(QFileInfo(listPath).absolutePath());
  return AtomicFileWriter::write(listPath, *updated);
}

}  // namespace mosalint
