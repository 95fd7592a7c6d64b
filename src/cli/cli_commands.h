#pragma once

#include <QString>
#include <cstdio>
#include <functional>
#include <variant>

#include "cli/cli_options.h"
#include "core/model/animation_data.h"

namespace mosalint {

/// Runs one parsed command; results go to out, refusals and failures to err as one line.
class CliCommands {
 public:
  static constexpr int kSuccess = 0;
  static constexpr int kFailure = 1;
  static constexpr int kUsageError = 2;

  CliCommands(std::FILE* out, std::FILE* err) : m_out(out), m_err(err) {}

  /// The process exit status: kSuccess, kFailure, or kUsageError for a --tag the project does
  /// not have.
  int run(const CliOptions& options);

 private:
  int validate(const CliOptions& options);
  int info(const CliOptions& options);
  int exportPng(const CliOptions& options);
  int exportGif(const CliOptions& options);
  int exportWebp(const CliOptions& options);
  int exportApng(const CliOptions& options);
  int exportSheet(const CliOptions& options);
  int exportSheet(const CliOptions& options, const AnimationData& frames);
  int importPicture(const CliOptions& options);
  int palette(const CliOptions& options);
  int fail(const QString& message);
  int usageError(const QString& message);
  // Loads the project and hands exportFrames the frames to export: every frame, or with --tag
  // the tag's frames in playing order. A tag the project does not have is a usage error.
  int withExportedFrames(const CliOptions& options,
                         const std::function<int(const AnimationData&)>& exportFrames);
  // Writes a prepared export to output, or reports its refusal or the write's failure.
  template <typename Export>
  int writeExport(const std::variant<Export, QString>& prepared, const QString& output);

  std::FILE* m_out;
  std::FILE* m_err;
};

}  // namespace mosalint
