#include "app/platform/qt_file_dialog_service.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QStandardPaths>
#include <QTreeView>

#include "app/platform/file_picker_helper.h"
#include "app/settings/setting_keys.h"
#include "app/widgets/focus_return.h"

namespace mosalint {
namespace {

// Name filters match case-sensitively on some platforms, so each pattern is given in both cases.
QString patternsFor(const QStringList& extensions) {
  QStringList patterns;
  for (const QString& extension : extensions) {
    patterns << QStringLiteral("*.") + extension.toLower();
    if (extension.toUpper() != extension.toLower())
      patterns << QStringLiteral("*.") + extension.toUpper();
  }
  return patterns.join(QLatin1Char(' '));
}

QString describe(const QStringList& extensions) {
  if (extensions == QStringList{QStringLiteral("json")}) return QStringLiteral("Project files");
  if (extensions.size() == 1) return extensions.first().toUpper() + QStringLiteral(" files");
  return QStringLiteral("Pictures");
}

constexpr QSize kQtDialogSize(760, 460);

QWidget* windowOf(QWidget* widget) {
  return widget ? widget->window() : nullptr;
}

// Gives the keyboard back to the window the dialog covered, whatever the answer, before the
// answer runs: the window is activated again (without a window manager nothing else does it) and
// its focus goes back to where it was, or else to the focus holder around the dialog's parent
// (its focus proxy), so the editor's shortcuts work at once.
void returnFocus(QWidget* window, QWidget* parent, QWidget* previous) {
  if (!window) return;
  window->activateWindow();
  if (QWidget* back = focusReturnTarget(window, previous, parent))
    back->setFocus(Qt::ActiveWindowFocusReason);
}

// Qt's own dialog (where the platform has none) opens small, with columns of fixed widths that cut
// their texts ("40....KiB", "JSO…ent"): it opens larger, and the size, type and date columns
// follow their contents while the name takes the rest. Under a platform dialog this view is
// missing or never shown.
void fitColumns(QFileDialog* dialog) {
  auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!details) return;
  dialog->resize(dialog->size().expandedTo(kQtDialogSize));
  QHeaderView* header = details->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column)
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// Opens the dialog without waiting; its end gives the keyboard back, answers done once and
// remembers the folder for the kind of file.
void openWithAnswer(QFileDialog* dialog, QWidget* parent,
                    const std::shared_ptr<SettingsStore>& store, const QString& kind,
                    FileDialogService::Chosen done) {
  QWidget* window = windowOf(parent);
  const QPointer<QWidget> windowAlive = window;
  const QPointer<QWidget> parentAlive = parent;
  const QPointer<QWidget> previous = window ? window->focusWidget() : nullptr;
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [store, kind, dialog, windowAlive, parentAlive, previous,
                    done = std::move(done)](int result) {
                     returnFocus(windowAlive, parentAlive, previous);
                     const QStringList files = dialog->selectedFiles();
                     if (result != QDialog::Accepted || files.isEmpty()) {
                       done(std::nullopt);
                       return;
                     }
                     store->setValue(settings::lastFolder(kind),
                                     QFileInfo(files.first()).absolutePath());
                     done(files.first());
                   });
  fitColumns(dialog);
  dialog->open();
}

// The extensions a dialog is about, which name its last folder: a dialog of several file types
// (the palette formats) is about all of theirs.
template <typename Request>
QStringList extensionsOf(const Request& request) {
  if (!request.extensions.isEmpty() || request.filters.empty()) return request.extensions;
  QStringList all;
  for (const FileDialogService::Filter& filter : request.filters) all << filter.extensions;
  return all;
}

}  // namespace

QStringList QtFileDialogService::nameFiltersFor(const QStringList& extensions) {
  if (extensions.isEmpty()) return {};
  return {describe(extensions) + QStringLiteral(" (") + patternsFor(extensions) +
          QStringLiteral(")")};
}

QStringList QtFileDialogService::nameFiltersFor(const std::vector<Filter>& filters) {
  QStringList entries;
  for (const Filter& filter : filters)
    entries << filter.name + QStringLiteral(" (") + patternsFor(filter.extensions) +
                   QLatin1Char(')');
  return entries;
}

QtFileDialogService::QtFileDialogService(std::shared_ptr<SettingsStore> settings)
    : m_settings(settings ? std::move(settings) : std::make_shared<SettingsStore>()) {}

QString QtFileDialogService::fileKindOf(const QStringList& extensions) {
  if (extensions == projectExtensions()) return QStringLiteral("project");
  if (extensions == pictureExtensions()) return QStringLiteral("picture");
  if (extensions.isEmpty()) return QStringLiteral("other");
  return extensions.join(QLatin1Char('-')).toLower();
}

QString QtFileDialogService::startFolder(const QString& kind) const {
  const QString last = m_settings->value(settings::lastFolder(kind));
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

std::optional<QString> QtFileDialogService::openFile(const OpenRequest& request, Chosen done) {
  const QString kind = fileKindOf(extensionsOf(request));
  auto* dialog = new QFileDialog(windowOf(request.parent), request.title, startFolder(kind));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilters(request.filters.empty() ? nameFiltersFor(request.extensions)
                                                 : nameFiltersFor(request.filters));
  openWithAnswer(dialog, request.parent, m_settings, kind, std::move(done));
  return std::nullopt;
}

std::optional<QString> QtFileDialogService::saveFile(const SaveRequest& request, Chosen done) {
  const QString kind = fileKindOf(extensionsOf(request));
  auto* dialog = new QFileDialog(windowOf(request.parent), request.title, startFolder(kind));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  if (!request.filters.empty()) {
    dialog->setNameFilters(nameFiltersFor(request.filters));
    // A bare name takes the extension of the file type chosen.
    const QStringList entries = dialog->nameFilters();
    const std::vector<Filter> filters = request.filters;
    dialog->setDefaultSuffix(filters.front().extensions.value(0));
    QObject::connect(
        dialog, &QFileDialog::filterSelected, dialog,
        [dialog, entries, filters](const QString& chosen) {
          const qsizetype index = entries.indexOf(chosen);
          if (index >= 0) {
            dialog->setDefaultSuffix(filters[static_cast<std::size_t>(index)].extensions.value(0));
          }
        });
  } else if (!request.extensions.isEmpty()) {
    dialog->setNameFilters(nameFiltersFor(request.extensions));
    // The dialog adds the extension to a bare name itself, so it can ask before replacing a file
    // of that name; a name with another extension gets it from the caller.
    dialog->setDefaultSuffix(request.extensions.first());
  }
  dialog->selectFile(request.suggestedName);
  openWithAnswer(dialog, request.parent, m_settings, kind, std::move(done));
  return std::nullopt;
}

}  // namespace mosalint
