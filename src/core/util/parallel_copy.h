#pragma once

#include <cstddef>
#include <cstdint>

namespace mosalint {

/// Copies count cells from source to target (which must not overlap). A large copy is split
/// over a few threads: one thread alone cannot reach the memory's bandwidth, and a 2048 x 2048
/// grid is copied before every stroke.
void copyCells(const std::uint32_t* source, std::uint32_t* target, std::size_t count);

}  // namespace mosalint
