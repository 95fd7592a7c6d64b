#include "app/platform/qt_file_dialog_service.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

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

QWidget* windowOf(QWidget* widget) {
  return widget ? widget->window() : nullptr;
}

// Opens the dialog without waiting; its end answers done once and remembers the folder.
void openWithAnswer(QFileDialog* dialog, const std::shared_ptr<QString>& lastFolder,
                    FileDialogService::Chosen done) {
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [lastFolder, dialog, done = std::move(done)](int result) {
                     const QStringList files = dialog->selectedFiles();
                     if (result != QDialog::Accepted || files.isEmpty()) {
                       done(std::nullopt);
                       return;
                     }
                     *lastFolder = QFileInfo(files.first()).absolutePath();
                     done(files.first());
                   });
  dialog->open();
}

}  // namespace

QStringList QtFileDialogService::nameFiltersFor(const QStringList& extensions) {
  if (extensions.isEmpty()) return {};
  return {describe(extensions) + QStringLiteral(" (") + patternsFor(extensions) +
          QStringLiteral(")")};
}

QString QtFileDialogService::startFolder() const {
  if (!m_lastFolder->isEmpty() && QFileInfo(*m_lastFolder).isDir()) return *m_lastFolder;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

std::optional<QString> QtFileDialogService::openFile(const OpenRequest& request, Chosen done) {
  auto* dialog = new QFileDialog(windowOf(request.parent), request.title, startFolder());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilters(nameFiltersFor(request.extensions));
  openWithAnswer(dialog, m_lastFolder, std::move(done));
  return std::nullopt;
}

std::optional<QString> QtFileDialogService::saveFile(const SaveRequest& request, Chosen done) {
  auto* dialog = new QFileDialog(windowOf(request.parent), request.title, startFolder());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  if (!request.extensions.isEmpty()) {
    dialog->setNameFilters(nameFiltersFor(request.extensions));
    // The dialog adds the extension to a bare name itself, so it can ask before replacing a file
    // of that name; a name with another extension gets it from the caller.
    dialog->setDefaultSuffix(request.extensions.first());
  }
  dialog->selectFile(request.suggestedName);
  openWithAnswer(dialog, m_lastFolder, std::move(done));
  return std::nullopt;
}

}  // namespace mosalint
