/*
 * Turns the words after the program name into a CliOptions or a UsageError, and supplies the usage
 * text. parseCliOptions matches the first word against the command table, then walks the other
 * words once from left to right, taking an option only if it belongs to that command. Values pass
 * through small helpers that answer nothing for bad input, and the first problem found ends the
 * parse. What must hold for the whole line, such as an input and a needed -o, is checked after the
 * walk. No file is looked at here.
 */
#include "cli/cli_options.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "cli/terminal_text.h"
#include "core/project/project.h"
#include "interchange/animation_export.h"

namespace mosalint {

namespace {

// Only the digits 0 to 9: no sign, no blank before or after, no other script's digits.
std::optional<int> positiveNumber(const QString& text) {
  // The digit loop below would let an empty text through, as it has no character to refuse.
  if (text.isEmpty()) return std::nullopt;
  // Checked before toInt, which would also take a sign, so "+5" is refused here.
  for (const QChar character : text) {
    if (character < u'0' || character > u'9') return std::nullopt;
  }
  bool ok = false;
  const int value = text.toInt(&ok);
  // Digits alone can still fail: "2147483648" does not fit an int, and "0" is below 1. Leading
  // zeros are harmless, so "007" gives 7.
  if (!ok || value < 1) return std::nullopt;
  return value;
}

// A missing text, a malformed one and one out of range all give nothing, so the caller needs a
// single message for the three. The maximum itself is allowed: with 64, "64" gives 64 and "65"
// gives nothing.
std::optional<int> numberUpTo(const std::optional<QString>& text, int maximum) {
  const auto number = text ? positiveNumber(*text) : std::nullopt;
  if (!number || *number > maximum) return std::nullopt;
  return number;
}

// An option's file name; none when it is missing or empty.
std::optional<QString> fileName(const std::optional<QString>& text) {
  // An empty name must not get through, because an empty output or dataOutput means that the
  // option was not given.
  if (!text || text->isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

// The limits in this text are typed by hand, as they are in the messages of parseCliOptions. A
// change to a limit's constant has to be carried into both.
QString cliUsage() {
  return QStringLiteral(
      "usage: mosalint-cli validate FILE\n"
      "       mosalint-cli info FILE [--cells]\n"
      "       mosalint-cli export-png FILE -o OUT.png [--frame N] [--layer NAME]\n"
      "       mosalint-cli export-gif FILE -o OUT.gif [--scale N] [--loop N] [--tag NAME]\n"
      "       mosalint-cli export-webp FILE -o OUT.webp [--scale N] [--loop N] [--tag NAME]\n"
      "       mosalint-cli export-apng FILE -o OUT.png [--scale N] [--loop N] [--tag NAME]\n"
      "       mosalint-cli export-sheet FILE -o OUT.png [--columns N] [--scale N]\n"
      "                    [--data OUT.json] [--tag NAME]\n"
      "       mosalint-cli import PICTURE -o OUT [--size WxH] [--filter nearest|linear]\n"
      "       mosalint-cli palette FILE\n"
      "       mosalint-cli palette --from PROJECT\n"
      "\n"
      "validate      check a project file as the editor's load does; prints ok\n"
      "info          print the project as one JSON object with its layers, bottom first\n"
      "              (--cells adds what every frame shows and, with more than one layer or\n"
      "              a layer's settings changed, each of its cels: null for an empty one)\n"
      "export-png    write frame N (from 1, default 1) as a PNG file: what it shows (its\n"
      "              visible layers drawn bottom to top), or with --layer the cel of the layer\n"
      "              named NAME alone, as its cells are (the top one of that name)\n"
      "export-gif    write every frame as an animated GIF, each shown for its own duration or\n"
      "              else 1000 / rate ms (the frame rate taken as 1 to 30), in hundredths of a\n"
      "              second (at least 2; a note says when a time was rounded), in its exact\n"
      "              colors: at most 255 a frame.\n"
      "              GIF has one transparent index: cells of alpha 0 are transparent and every\n"
      "              other cell is written opaque\n"
      "export-webp   write every frame as a lossless animated WebP with full alpha, timed as\n"
      "              export-gif; consecutive identical frames become one longer frame\n"
      "export-apng   write every frame as an animated PNG with full alpha, timed as export-gif\n"
      "              to the millisecond; consecutive identical frames become one longer frame\n"
      "export-sheet  write every frame into one PNG, left to right and top to bottom, N columns\n"
      "              (default: all frames in one row); --data also writes the frames' names,\n"
      "              places and durations and the tags as JSON for sprite-sheet importers\n"
      "import        resize a picture (PNG, JPEG, GIF, BMP, WebP) onto a grid of WxH cells\n"
      "              (default: the picture's size; one with a side over 2048 is made 2048 on\n"
      "              its longer side, keeping its shape) and write it as a project\n"
      "palette       print the colors of a palette file (.gpl, .pal, .hex, .act, .ase, .txt, or\n"
      "              every color of a PNG or GIF picture), one #RRGGBB a line (#AARRGGBB for\n"
      "              one that is not opaque); --from prints the palette a project opens with\n"
      "\n"
      "--scale N     draw each cell as N x N pixels (1 to 64, default 1); an output of more than\n"
      "              16384 pixels on a side or 256 megapixels is refused, and so is a WebP that\n"
      "              would need more than 2 GB of memory to encode\n"
      "--loop N      play the animation N times in all (1 to 65535, default: forever)\n"
      "--tag NAME    export only the frames of the tag named NAME, in the order it plays\n"
      "              them: reverse backwards, ping-pong forwards and back without either end\n"
      "              twice (the first one of that name)\n"
      "\n"
      "OUT may be - for standard output; /dev/stdout, /dev/stderr, /dev/fd/N and\n"
      "/proc/self/fd/N are written through that descriptor as it is (a pipe, a file opened\n"
      "to append). A FIFO or device is written into, never replaced. Any other file is\n"
      "replaced only once it is written in full; export-sheet replaces the picture and its\n"
      "--data file together, or neither.\n"
      "\n"
      "Exit status: 0 success, 1 refused or failed, 2 usage error.\n");
}

std::string usageErrorText(const UsageError& error) {
  // The message may quote words of the command line, so it is escaped before the line breaks are
  // added. The usage text stays outside the escaping, which would turn its own line breaks into
  // \n.
  return escapeControlCharacters("mosalint-cli: " + error.message.toStdString()) + "\n\n" +
         cliUsage().toStdString();
}

std::variant<CliOptions, UsageError> parseCliOptions(const QStringList& arguments) {
  CliOptions options;
  // Unlike a request for help, an empty command line is an error.
  if (arguments.isEmpty()) return UsageError{"no command given"};
  const QString& command = arguments.front();
  // The options are returned untouched because their default command is Help. Help is recognized
  // in the first place alone: "info --help" ends as an unknown option.
  if (command == "-h" || command == "--help" || command == "help") return options;
  // The words must match exactly, case included. A new command needs its row here, or it is
  // reported as unknown. Help has none because it is handled above.
  static constexpr std::pair<const char*, CliOptions::Command> kCommands[] = {
      {"validate", CliOptions::Command::Validate},
      {"info", CliOptions::Command::Info},
      {"export-png", CliOptions::Command::ExportPng},
      {"export-gif", CliOptions::Command::ExportGif},
      {"export-webp", CliOptions::Command::ExportWebp},
      {"export-apng", CliOptions::Command::ExportApng},
      {"export-sheet", CliOptions::Command::ExportSheet},
      {"import", CliOptions::Command::Import},
      {"palette", CliOptions::Command::Palette},
  };
  const auto named = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [&](const auto& c) { return command == QLatin1String(c.first); });
  if (named == std::end(kCommands))
    return UsageError{QStringLiteral("unknown command \"%1\"").arg(command)};
  options.command = named->second;
  // These flags decide which options each command accepts in the loop below.
  const bool isInfo = options.command == CliOptions::Command::Info;
  const bool isExport = options.command == CliOptions::Command::ExportPng;
  const bool isImport = options.command == CliOptions::Command::Import;
  const bool isSheet = options.command == CliOptions::Command::ExportSheet;
  const bool isPalette = options.command == CliOptions::Command::Palette;
  const bool isAnimation = options.command == CliOptions::Command::ExportGif ||
                           options.command == CliOptions::Command::ExportWebp ||
                           options.command == CliOptions::Command::ExportApng;
  // Commands in this group both accept -o and are refused without it.
  const bool takesOutput = isExport || isImport || isSheet || isAnimation;

  // Kept apart from options.input because an argument may be an empty string: it takes the input's
  // place and is refused after the loop.
  bool haveInput = false;
  // Starts after the command word. The body moves i as well, whenever an option takes a value.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // Takes the next word whatever it looks like, so "-o -" works and "--layer --cells" asks for a
    // layer named "--cells". Each call moves i one word on, so a branch may call it just once. At
    // the last word it gives nothing and leaves i alone.
    const auto value = [&]() -> std::optional<QString> {
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    // Each branch tests the option together with its command, so an option used with the wrong
    // command falls through to the unknown option error.
    if (argument == "--cells" && isInfo) {
      options.cells = true;
    } else if (argument == "-o" && takesOutput) {
      const auto output = fileName(value());
      if (!output) return UsageError{"-o needs a file name"};
      // A repeated option replaces the earlier value: "-o a -o b" writes to b.
      options.output = *output;
    } else if (argument == "--frame" && isExport) {
      // The range of int is the sole upper limit here, since the project and its number of frames
      // are not known yet.
      const auto number = numberUpTo(value(), std::numeric_limits<int>::max());
      if (!number) return UsageError{"--frame needs a frame number from 1"};
      options.frameNumber = *number;
    } else if (argument == "--layer" && isExport) {
      // An empty name is accepted and differs from no name: the optional is set, so it still asks
      // for a layer.
      options.layerName = value();
      if (!options.layerName) return UsageError{"--layer needs a layer name"};
    } else if (argument == "--scale" && (isAnimation || isSheet)) {
      const auto scale = numberUpTo(value(), AnimationExportOptions::kMaxScale);
      if (!scale) return UsageError{"--scale needs a whole number from 1 to 64"};
      options.scale = *scale;
    } else if (argument == "--loop" && isAnimation) {
      // Stored before it is tested, which is harmless because a failure returns at once. After a
      // successful parse, no value therefore means that --loop was not given.
      options.plays = numberUpTo(value(), AnimationExportOptions::kMaxPlays);
      if (!options.plays) return UsageError{"--loop needs a number of plays from 1 to 65535"};
    } else if (argument == "--tag" && (isAnimation || isSheet)) {
      options.tagName = value();
      if (!options.tagName) return UsageError{"--tag needs a tag name"};
    } else if (argument == "--columns" && isSheet) {
      // As with plays, no value after a successful parse means that the option was absent, which
      // stands for one row.
      options.columns = numberUpTo(value(), std::numeric_limits<int>::max());
      if (!options.columns) return UsageError{"--columns needs a number of columns from 1"};
    } else if (argument == "--data" && isSheet) {
      const auto output = fileName(value());
      if (!output) return UsageError{"--data needs a file name"};
      options.dataOutput = *output;
    } else if (argument == "--size" && isImport) {
      const auto text = value();
      // Static, so the pattern is compiled once. A missing value is matched as an empty string,
      // which fails like any other malformed size.
      static const QRegularExpression pattern(QStringLiteral("^([0-9]+)x([0-9]+)$"));
      const QRegularExpressionMatch match = pattern.match(text.value_or(QString()));
      // The pattern allows zero and more digits than an int holds, so each side is still checked
      // as a number: "0x32" matches but gives no width. "32x16" gives 32 and 16.
      const auto width = match.hasMatch() ? positiveNumber(match.captured(1)) : std::nullopt;
      const auto height = match.hasMatch() ? positiveNumber(match.captured(2)) : std::nullopt;
      // The tests for a missing side come first, as the comparisons after them read the values.
      if (!width || !height || *width > Project::kMaxSize || *height > Project::kMaxSize) {
        return UsageError{"--size needs WxH with each side from 1 to 2048, for example 32x32"};
      }
      // Both sides are set together, so after parsing either both are present or neither is.
      options.width = width;
      options.height = height;
    } else if (argument == "--filter" && isImport) {
      const auto text = value();
      // A missing value equals neither word and so ends in the error below.
      if (text == "nearest") {
        options.filter = ResampleFilter::Nearest;
      } else if (text == "linear") {
        options.filter = ResampleFilter::Linear;
      } else {
        return UsageError{"--filter needs nearest or linear"};
      }
    } else if (argument == "--from" && isPalette) {
      const auto project = value();
      if (!project || project->isEmpty()) return UsageError{"--from needs a project file"};
      // The project named by --from is the input itself, so it cannot join a file already given.
      // In the other order, a plain word after --from is refused by the last branch.
      if (haveInput) return UsageError{QStringLiteral("unexpected argument \"%1\"").arg(*project)};
      options.input = *project;
      options.paletteOfProject = true;
      haveInput = true;
    } else if (argument.startsWith('-') && argument.size() > 1) {
      // Options of other commands end here too: "validate --scale 2" reports --scale. A lone "-"
      // is too short for this branch and counts as a plain argument. An input whose name begins
      // with a dash can be given as "./-name".
      return UsageError{QStringLiteral("unknown option \"%1\" for %2").arg(argument, command)};
    } else if (!haveInput) {
      // The first plain word is the input wherever it stands, before or after the options.
      options.input = argument;
      haveInput = true;
    } else {
      return UsageError{QStringLiteral("unexpected argument \"%1\"").arg(argument)};
    }
  }
  // Also catches an input given as an empty string, which has set haveInput.
  if (!haveInput || options.input.isEmpty()) {
    return UsageError{QStringLiteral("%1 needs an input file").arg(command)};
  }
  // Tested after the loop because -o may come anywhere. An empty name was refused there, so an
  // empty output means that -o is missing.
  if (takesOutput && options.output.isEmpty()) {
    return UsageError{QStringLiteral("%1 needs -o OUT").arg(command)};
  }
  // Picture and JSON would run together in one stream. This compares just the literal "-"; other
  // ways of naming one file twice are left to findOutputConflict.
  if (options.output == "-" && options.dataOutput == "-") {
    return UsageError{"-o and --data cannot both be - (standard output)"};
  }
  return options;
}

}  // namespace mosalint
