// mosalint-cli: validate, inspect, export and create project files from scripts.

#include <QCoreApplication>
#include <cstdio>
#include <variant>

#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "cli/terminal_text.h"

int main(int argc, char** argv) {
  // The application object lets the image plugins (JPEG, GIF, WebP) be found, and gives the
  // arguments as Unicode on every platform.
  QCoreApplication application(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();

  const auto parsed = mosalint::parseCliOptions(arguments);
  if (const auto* usage = std::get_if<mosalint::UsageError>(&parsed)) {
    const std::string text =
        mosalint::escapeControlCharacters("mosalint-cli: " + usage->message.toStdString()) +
        "\n\n" + mosalint::cliUsage().toStdString();
    std::fwrite(text.data(), 1, text.size(), stderr);
    return mosalint::CliCommands::kUsageError;
  }
  mosalint::CliCommands commands(stdout, stderr);
  const int status = commands.run(std::get<mosalint::CliOptions>(parsed));
  std::fflush(stdout);
  return status;
}
