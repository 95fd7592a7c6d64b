#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "app/platform/file_dialog_service.h"
#include "support/pending_answers.h"

namespace mosalint {

/// File dialogs for tests: every dialog waits until the test answers it, as a user would, and
/// each request is kept for the test to look at. The service can be made unavailable.
class ScriptedFileDialogs final : public FileDialogService {
 public:
  struct Request {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QWidget* parent = nullptr;
    QString title;
    QString suggestedName;
    QStringList extensions;
  };

  std::optional<QString> openFile(const OpenRequest& request, Chosen done) override {
    return start(
        Request{Request::Kind::Open, request.parent, request.title, {}, request.extensions},
        std::move(done));
  }

  std::optional<QString> saveFile(const SaveRequest& request, Chosen done) override {
    return start(Request{Request::Kind::Save, request.parent, request.title, request.suggestedName,
                         request.extensions},
                 std::move(done));
  }

  /// From now on every call fails at once with reason (nothing: available again).
  void setUnavailable(std::optional<QString> reason) { m_unavailable = std::move(reason); }

  /// Dialogs shown and not answered yet.
  int pendingCount() const { return m_pending.count(); }
  /// Every dialog shown, oldest first.
  const std::vector<Request>& requests() const { return m_requests; }
  const Request& lastRequest() const { return m_requests.back(); }

  /// Answers the oldest open dialog with a path (nothing: the user cancelled). False when no
  /// dialog is open.
  bool answer(std::optional<QString> path) { return m_pending.answerOldest(std::move(path)); }

 private:
  std::optional<QString> start(Request request, Chosen done) {
    if (m_unavailable) return m_unavailable;
    m_requests.push_back(std::move(request));
    m_pending.add(std::move(done));
    return std::nullopt;
  }

  std::optional<QString> m_unavailable;
  std::vector<Request> m_requests;
  testing::PendingAnswers<Chosen> m_pending;
};

}  // namespace mosalint
