#pragma once

#include <stdexcept>
#include <string>

namespace mosalint {

/// A project file the reader refuses: a sentence for the user and its kind ("format", "corrupt",
/// "size" or "validation"). what() is the text form "kind: message".
class ProjectLoadException : public std::runtime_error {
 public:
  ProjectLoadException(std::string message, std::string type);

  /// The complete sentence shown to the user.
  const std::string& message() const { return m_message; }
  /// The error kind: "format", "corrupt", "size" or "validation".
  const std::string& type() const { return m_type; }

 private:
  std::string m_message;
  std::string m_type;
};

}  // namespace mosalint
