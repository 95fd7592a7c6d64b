#pragma once

#include <functional>
#include <string_view>

namespace mosalint {

/// Receives a file's content piece by piece, in order: the one sink every writer of project text,
/// pictures and animations hands its bytes to. May throw to abandon the write.
using ChunkWriter = std::function<void(std::string_view chunk)>;

}  // namespace mosalint
