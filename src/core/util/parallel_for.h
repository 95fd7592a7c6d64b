#pragma once

#include <cstddef>
#include <functional>

namespace mosalint {

/// Runs work(index) once for every index below count, on up to threads threads (this one among
/// them) that take the next index as they finish one; returns when all are done. Fewer threads
/// run when the system has fewer cores or none more can be started.
void parallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work);

}  // namespace mosalint
