// mosalint-cli: validate, inspect, export and create project files from scripts.

#include <QCoreApplication>
#include <cstdio>
#include <optional>
#include <variant>

#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "cli/output_conflict.h"

int main(int argc, char** argv) {
  // The application object lets the image plugins (JPEG, GIF, WebP) be found, and gives the
  // arguments as Unicode on every platform.
  QCoreApplication application(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();

  const auto parsed = mosalint::parseCliOptions(arguments);
  const auto* options = std::get_if<mosalint::CliOptions>(&parsed);
  std::optional<mosalint::UsageError> usage;
  if (options) {
    usage = mosalint::findOutputConflict(*options);
  } else {
    usage = std::get<mosalint::UsageError>(parsed);
  }
  if (usage) {
    const std::string text = mosalint::usageErrorText(*usage);
    std::fwrite(text.data(), 1, text.size(), stderr);
    return mosalint::CliCommands::kUsageError;
  }
  mosalint::CliCommands commands(stdout, stderr);
  const int status = commands.run(*options);
  std::fflush(stdout);
  return status;
}
