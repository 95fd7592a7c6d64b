/*
 * Resizes or crops the canvas by building a command and handing it to the document. The dialog's
 * choice and the selection's bounds take different ways in but meet in apply, which rebuilds the
 * screen only when the document accepted the command. Playback blocks all of this through
 * canResize.
 */
#include "app/screens/canvas_commands.h"

#include "app/dialogs/resize_canvas_dialog.h"
#include "core/editor/canvas_resize.h"

namespace mosalint {

CanvasCommands::CanvasCommands(CommandContext& context) : m_context(context) {}

void CanvasCommands::addTo(CommandRegistry& registry) {
  registry.add(
      CommandId::ResizeCanvas, [this] { resizeCanvas(); }, [this] { return canResize(); });
  registry.add(
      CommandId::CropCanvasToSelection, [this] { cropToSelection(); },
      [this] { return canResize() && !m_context.state.document().selection().isEmpty(); });
}

bool CanvasCommands::canResize() const {
  return !m_context.state.playback().isActive();
}

ResizeCanvasDialog* CanvasCommands::resizeCanvas() {
  if (!canResize()) return nullptr;
  const Document& document = m_context.state.document().document();
  // The completion never runs once the owner (the screen, which holds this group) has gone.
  return showResizeCanvasDialog(m_context.theme, m_context.owner, document.width(),
                                document.height(),
                                [this](std::optional<CanvasResizeChoice> choice) {
                                  // No value means the dialog gave no choice, and the canvas stays
                                  // as it is.
                                  if (choice) resize(*choice);
                                });
}

void CanvasCommands::resize(const CanvasResizeChoice& choice) {
  // Asked again here because playback may have started between the opening of the dialog and its
  // answer.
  if (!canResize()) return;
  // The qualified name is needed: inside the class, the member resizeCanvas hides the free
  // function that builds the command.
  apply(mosalint::resizeCanvas(m_context.state.document().document(), choice.width, choice.height,
                               choice.anchor));
}

void CanvasCommands::crop(const CellArea& area) {
  if (!canResize()) return;
  apply(cropCanvas(m_context.state.document().document(), area));
}

void CanvasCommands::cropToSelection() {
  DocumentState& document = m_context.state.document();
  // A floating piece is put down first: the crop keeps the cells where it lies.
  document.commitFloating();
  // Looked at only after the commit, so that the bounds are those of the selection with the piece
  // put down.
  const Selection& selected = document.selection();
  if (!selected.isEmpty()) crop(selected.bounds().area());
}

void CanvasCommands::apply(std::unique_ptr<Command> command) {
  if (m_context.state.document().apply(std::move(command))) m_context.rebuild();
}

}  // namespace mosalint
