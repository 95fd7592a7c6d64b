#pragma once

#include <optional>

#include "cli/cli_options.h"

namespace mosalint {

/// The usage error when a command would write over its own input, or write both its outputs
/// (-o and --data) into one file; nothing otherwise. Two names are one file when both exist and
/// have the same device and inode (symbolic links followed; a path naming an open descriptor is
/// the file that descriptor has open), or when neither exists and they lead to the same path
/// once links, "." and ".." are resolved. An output is the input only when it is a regular file:
/// a terminal or socket may be read and written alike.
std::optional<UsageError> findOutputConflict(const CliOptions& options);

}  // namespace mosalint
