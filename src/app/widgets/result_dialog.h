#pragma once

// A modal dialog that yields a value of type T: its completion receives the value of the action
// that ended it, or std::nullopt for Cancel, Escape or a click on the scrim. The completion runs
// exactly once, and never after the dialog's owner has been deleted.
//
//   auto* dialog = new ResultDialog<bool>(theme, screen, [](std::optional<bool> yes) { ... });
//   dialog->setTitle("Delete Frame");
//   dialog->setText("Delete frame 3?");
//   dialog->addCancelButton("Cancel");
//   dialog->addResultButton("Delete", ModalDialog::ButtonKind::Filled, true);
//   dialog->open();
#include <functional>
#include <optional>
#include <utility>

#include "app/widgets/modal_dialog.h"

namespace mosalint {

template <typename T>
class ResultDialog : public ModalDialog {
 public:
  using Completion = std::function<void(std::optional<T>)>;

  ResultDialog(const Theme& theme, QWidget* owner, Completion completion)
      : ModalDialog(theme, owner), m_completion(std::move(completion)) {}

  /// Ends the dialog with value.
  void complete(T value) {
    finish([this, value = std::move(value)]() mutable { deliver(std::move(value)); });
  }

  /// A button that ends the dialog with value.
  QAbstractButton* addResultButton(const QString& label, ButtonKind kind, T value,
                                   std::string_view icon = {}) {
    return addButton(
        label, kind, [this, value = std::move(value)] { complete(value); }, icon);
  }

  /// A button that ends the dialog without a result.
  QAbstractButton* addCancelButton(const QString& label, ButtonKind kind = ButtonKind::Text) {
    return addButton(label, kind, [this] { dismiss(); });
  }

 protected:
  void deliverNoResult() override { deliver(std::nullopt); }

 private:
  void deliver(std::optional<T> result) {
    // Moved out first: the completion may delete this dialog's window, and the dialog with it.
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    if (completion) completion(std::move(result));
  }

  Completion m_completion;
};

}  // namespace mosalint
