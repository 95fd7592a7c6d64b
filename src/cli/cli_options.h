#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <variant>

#include "core/image/resample.h"

namespace mosalint {

/// One command of mosalint-cli with its arguments.
struct CliOptions {
  enum class Command {
    Validate,
    Info,
    ExportPng,
    ExportGif,
    ExportWebp,
    ExportApng,
    ExportSheet,
    Import,
    Palette,
    Help
  };

  Command command = Command::Help;
  QString input;
  QString output;
  bool cells = false;                // info --cells
  int frameNumber = 1;               // export-png --frame, counted from 1
  std::optional<QString> layerName;  // export-png --layer; none: what the frame shows
  int scale = 1;                     // export-gif, -webp, -apng, -sheet --scale
  std::optional<int> plays;          // export-gif, -webp, -apng --loop; none: forever
  std::optional<QString> tagName;    // export-gif, -webp, -apng, -sheet --tag; none: all frames
  std::optional<int> columns;        // export-sheet --columns; none: one row
  QString dataOutput;                // export-sheet --data
  std::optional<int> width;          // import --size
  std::optional<int> height;
  ResampleFilter filter = ResampleFilter::Nearest;
  bool paletteOfProject = false;  // palette --from: input is a project, not a palette file
};

/// Why the command line could not be understood.
struct UsageError {
  QString message;
};

/// The command line after the program name, or what is wrong with it.
std::variant<CliOptions, UsageError> parseCliOptions(const QStringList& arguments);

/// The usage text printed with a usage error and for --help.
QString cliUsage();

/// What a usage error prints: the message on a line of its own (control characters escaped),
/// then the usage text.
std::string usageErrorText(const UsageError& error);

}  // namespace mosalint
