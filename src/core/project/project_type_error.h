#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace mosalint {

/// A project file member of the wrong JSON type. Not a ProjectLoadException: the load command
/// reports it as an unexpected error.
class ProjectTypeError : public std::runtime_error {
 public:
  /// what() reads: Wrong type for "<member>": expected <expected>, got <found>.
  ProjectTypeError(std::string_view member, std::string_view expected, std::string_view found);

  const std::string& member() const { return m_member; }

 private:
  std::string m_member;
};

}  // namespace mosalint
