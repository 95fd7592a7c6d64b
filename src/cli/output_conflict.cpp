/*
 * Checks, before a command runs, whether an output would land on the input or on the other output.
 * Two paths that exist are compared by the identity of their files, and two that do not are
 * compared by where they lead. The input check counts regular files alone; the check between two
 * outputs counts devices and pipes as well.
 */
#include "cli/output_conflict.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "interchange/atomic_file_writer.h"
#include "interchange/native_path.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace mosalint {

namespace {

namespace fs = std::filesystem;

// What tells one existing file from another.
struct FileKey {
#ifdef _WIN32
  fs::path path;
#else
  dev_t device = 0;
  ino_t inode = 0;
#endif
  bool regular = false;
};

// Gives nothing for a path that cannot be looked up, whatever the reason, so a failed lookup is
// treated like a missing file.
std::optional<FileKey> existingFile(const QString& path) {
#ifdef _WIN32
  std::error_code error;
  const fs::path native = toNativePath(path);
  const fs::file_status status = fs::status(native, error);
  if (error || !fs::exists(status)) return std::nullopt;
  return FileKey{native, fs::is_regular_file(status)};
#else
  struct stat status {};
  // A path that names a descriptor is looked up through the descriptor itself, which finds the
  // file behind a redirection.
  const std::optional<int> descriptor = AtomicFileWriter::namedDescriptor(path);
  const int result =
      descriptor ? ::fstat(*descriptor, &status) : ::stat(toNativePath(path).c_str(), &status);
  if (result != 0) return std::nullopt;
  return FileKey{status.st_dev, status.st_ino, S_ISREG(status.st_mode)};
#endif
}

bool sameKey(const FileKey& a, const FileKey& b) {
#ifdef _WIN32
  std::error_code error;
  return fs::equivalent(a.path, b.path, error);
#else
  // An inode number is unique within one device, so both must match. Two hard links to one file
  // count as the same.
  return a.device == b.device && a.inode == b.inode;
#endif
}

// Where a path that does not exist yet leads: through symbolic links, even dangling ones (the
// writer creates the file a dangling link names), then made absolute with its folders resolved.
fs::path resolvedPath(const QString& path) {
  std::error_code error;
  fs::path current = fs::absolute(toNativePath(path), error);
  // The limit ends the walk when links form a circle, such as a to b and b to a.
  for (int hops = 0; hops < 40 && fs::is_symlink(current, error); ++hops) {
    const fs::path next = fs::read_symlink(current, error);
    if (error) break;
    // A relative target starts at the folder that holds the link: /a/link pointing to b/x leads to
    // /a/b/x.
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  // Resolves the part of the path that exists and tidies the rest by its text, as the file itself
  // may be missing.
  const fs::path resolved = fs::weakly_canonical(current, error);
  return error ? current.lexically_normal() : resolved;
}

// Whether a and b name one file; with regularOnly, only one regular file that exists counts.
bool sameFile(const QString& a, const QString& b, bool regularOnly) {
  const std::optional<FileKey> first = existingFile(a);
  const std::optional<FileKey> second = existingFile(b);
  // Looking at first alone is enough, since both keys stand for the same file by then.
  if (first && second) return sameKey(*first, *second) && (!regularOnly || first->regular);
  // A file that exists and one that does not cannot be the same.
  if (first || second || regularOnly) return false;
  return resolvedPath(a) == resolvedPath(b);
}

QString named(const QString& option, const QString& path) {
  return path == AtomicFileWriter::kStandardOutput ? option + QStringLiteral(" -")
                                                   : QStringLiteral("%1 \"%2\"").arg(option, path);
}

}  // namespace

std::optional<UsageError> findOutputConflict(const CliOptions& options) {
  std::vector<std::pair<QString, QString>> outputs;
  if (!options.output.isEmpty()) outputs.emplace_back(QStringLiteral("-o"), options.output);
  if (!options.dataOutput.isEmpty()) {
    outputs.emplace_back(QStringLiteral("--data"), options.dataOutput);
  }
  for (const auto& [option, path] : outputs) {
    if (sameFile(path, options.input, true)) {
      return UsageError{QStringLiteral("%1 and the input \"%2\" are the same file")
                            .arg(named(option, path), options.input)};
    }
  }
  if (outputs.size() == 2 && sameFile(outputs[0].second, outputs[1].second, false)) {
    return UsageError{QStringLiteral("%1 and %2 are the same file")
                          .arg(named(outputs[0].first, outputs[0].second),
                               named(outputs[1].first, outputs[1].second))};
  }
  return std::nullopt;
}

}  // namespace mosalint
