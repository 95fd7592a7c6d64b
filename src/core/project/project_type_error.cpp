/*
 * Composes the full message before the runtime_error base is constructed from it, and keeps the
 * member name in a string of its own, so it outlives the caller's view.
 */
#include "core/project/project_type_error.h"

namespace mosalint {

namespace {
std::string describe(std::string_view member, std::string_view expected, std::string_view found) {
  std::string text = "Wrong type for \"";
  text.append(member).append("\": expected ").append(expected).append(", got ").append(found);
  text.push_back('.');
  return text;
}
}  // namespace

ProjectTypeError::ProjectTypeError(std::string_view member, std::string_view expected,
                                   std::string_view found)
    : std::runtime_error(describe(member, expected, found)), m_member(member) {}

}  // namespace mosalint
