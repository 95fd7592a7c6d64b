/*
 * Builds what() from kind and message before either string is moved into its member.
 */
#include "core/project/project_load_exception.h"

namespace mosalint {

ProjectLoadException::ProjectLoadException(std::string message, std::string type)
    : std::runtime_error(type + ": " + message),
      m_message(std::move(message)),
      m_type(std::move(type)) {}

}  // namespace mosalint
