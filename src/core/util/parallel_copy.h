#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace mosalint {

/// Runs work(first, end) over consecutive parts of 0..count that together cover it, on up to four
/// threads when count holds at least two parts of minPerPart: one thread alone cannot reach the
/// memory's bandwidth. Without a thread to be had, the rest runs on the calling thread.
void forEachPart(std::size_t count, std::size_t minPerPart,
                 const std::function<void(std::size_t first, std::size_t end)>& work);

/// Copies count cells from source to target (which must not overlap). A large copy is split
/// over a few threads: a 2048 x 2048 grid is copied before every stroke.
void copyCells(const std::uint32_t* source, std::uint32_t* target, std::size_t count);

}  // namespace mosalint
