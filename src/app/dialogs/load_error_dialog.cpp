/*
 * Turns a refused file's kind, name and message into an open modal dialog. The kind string only
 * selects a title and icon through a chain of comparisons, while the name and message are shown as
 * given in two selectable lines. The dialog is fully assembled before it is opened, and its single
 * button dismisses it.
 */
#include "app/dialogs/load_error_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/dialogs/dialog_parts.h"
#include "app/theme/theme.h"
#include "app/widgets/modal_dialog.h"

namespace mosalint {
namespace {

constexpr int kIconSize = 48;
constexpr int kLineGap = 8;
constexpr int kPreferredWidth = 400;

// The flags replace the label's defaults, so the text can be selected and copied with the mouse
// but links in it are not activated. The name becomes the object name by which the label can be
// found.
QLabel* plainLine(const Theme& theme, const QString& text, const char* name) {
  QLabel* label = ModalDialog::makeText(theme, text);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

// The match is exact and case-sensitive: "size" gives "Canvas Too Large", while "Size" or an empty
// kind reaches the last return. The icon names are string literals, so the pointer in the returned
// struct stays valid for the whole run.
LoadErrorLook loadErrorLook(const QString& kind) {
  if (kind == QLatin1String("format"))
    return {QStringLiteral("Invalid File Format"), "broken_image"};
  if (kind == QLatin1String("corrupt")) return {QStringLiteral("Corrupt File"), "warning"};
  if (kind == QLatin1String("size")) return {QStringLiteral("Canvas Too Large"), "aspect_ratio"};
  if (kind == QLatin1String("validation"))
    return {QStringLiteral("Invalid File Content"), "error_outline"};
  return {QStringLiteral("Load Error"), "error"};
}

ModalDialog* showLoadErrorDialog(const Theme& theme, QWidget* owner, const QString& fileName,
                                 const QString& message, const QString& kind) {
  const LoadErrorLook look = loadErrorLook(kind);
  auto* dialog = new ModalDialog(theme, owner);
  dialog->setObjectName("loadErrorDialog");
  dialog->setIcon(look.icon, kIconSize, theme.error());
  dialog->setTitle(look.title);

  const auto [content, column] = dialogColumn(kLineGap);
  // Joined rather than filled into a pattern, so a file name containing "%1" appears unchanged.
  column->addWidget(plainLine(theme, QStringLiteral("File: ") + fileName, "loadErrorFile"));
  column->addWidget(plainLine(theme, message, "loadErrorMessage"));
  dialog->setContent(withPreferredWidth(content, kPreferredWidth));
  // The only action: Enter presses it.
  dialog->setDefaultButton(dialog->addButton(QStringLiteral("OK"), ModalDialog::ButtonKind::Text,
                                             [dialog] { dialog->dismiss(); }));
  dialog->open();
  return dialog;
}

}  // namespace mosalint
