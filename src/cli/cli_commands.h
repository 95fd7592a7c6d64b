#pragma once

#include <QString>
#include <cstdio>
#include <variant>

#include "cli/cli_options.h"

namespace mosalint {

/// Runs one parsed command; results go to out, refusals and failures to err as one line.
class CliCommands {
 public:
  static constexpr int kSuccess = 0;
  static constexpr int kFailure = 1;
  static constexpr int kUsageError = 2;

  CliCommands(std::FILE* out, std::FILE* err) : m_out(out), m_err(err) {}

  /// The process exit status: kSuccess or kFailure.
  int run(const CliOptions& options);

 private:
  int validate(const CliOptions& options);
  int info(const CliOptions& options);
  int exportPng(const CliOptions& options);
  int exportGif(const CliOptions& options);
  int exportWebp(const CliOptions& options);
  int exportApng(const CliOptions& options);
  int exportSheet(const CliOptions& options);
  int importPicture(const CliOptions& options);
  int palette(const CliOptions& options);
  int fail(const QString& message);
  // Writes a prepared export to output, or reports its refusal or the write's failure.
  template <typename Export>
  int writeExport(const std::variant<Export, QString>& prepared, const QString& output);

  std::FILE* m_out;
  std::FILE* m_err;
};

}  // namespace mosalint
