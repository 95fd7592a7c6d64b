/*
 * Runs one parsed command line and turns its outcome into an exit status, with results going to
 * m_out or to files and refusals and notes to m_err. run picks the command and catches what the
 * loaders throw, while the exporters hand back a refusal as text for fail to print. The animated
 * exports and the sheet go through withExportedFrames, which loads the document and narrows it to
 * a tag before a callback prepares and writes the frames. info prints its JSON through JsonOut, a
 * buffer that writes out its remainder when it is destroyed.
 */
#include "cli/cli_commands.h"

#include <QStringList>
#include <charconv>
#include <optional>
#include <string>

#include "cli/terminal_text.h"
#include "core/editor/document.h"
#include "core/image/frame_picture.h"
#include "core/image/picture_size.h"
#include "core/model/animation_data.h"
#include "core/model/layer.h"
#include "core/palette/palette_file.h"
#include "core/project/color_code.h"
#include "core/project/json_text.h"
#include "core/project/project_colors.h"
#include "core/project/project_io.h"
#include "core/project/project_load_exception.h"
#include "interchange/animation_export.h"
#include "interchange/atomic_file_writer.h"
#include "interchange/export_apng.h"
#include "interchange/export_files.h"
#include "interchange/export_gif.h"
#include "interchange/export_png.h"
#include "interchange/export_sheet.h"
#include "interchange/export_webp.h"
#include "interchange/native_path.h"
#include "interchange/palette_formats.h"
#include "interchange/picture_decoder.h"
#include "interchange/resize_and_extract.h"

namespace mosalint {

namespace {

// The document of the file, checked as the editor's load checks it; its cells taken over.
Document loadDocument(const QString& path) {
  return Document::fromProject(projectFromFile(toNativePath(path)));
}

// The file as read, after the same checks: its colour codes are all the document adds.
Project loadChecked(const QString& path) {
  Project project = projectFromFile(toNativePath(path));
  // The converted colours are dropped: the call is made for its checks, which can report a bad
  // code only by throwing.
  ProjectColors::fromProject(project);
  return project;
}

AnimationExportOptions exportOptions(const CliOptions& options) {
  return AnimationExportOptions{options.scale, options.plays};
}

// The length is passed along, so text that holds a NUL is still written whole.
void writeText(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// A refusal or failure as exactly one line.
void writeLine(std::FILE* stream, std::string_view text) {
  // The newline is added after the escaping, which would otherwise escape it too.
  writeText(stream, escapeControlCharacters(text) + "\n");
}

// Buffers JSON text for standard output; --cells of a large project is big.
class JsonOut {
 public:
  explicit JsonOut(std::FILE* stream) : m_stream(stream) {}
  // Text still below the flush threshold goes out here, so a command needs no flush of its own
  // before it returns.
  ~JsonOut() { flush(); }

  // Only raw tests the 1 MiB threshold. string can carry the buffer past it, until the next raw,
  // such as the one that a key or a number makes.
  JsonOut& raw(std::string_view text) {
    m_text.append(text);
    if (m_text.size() > (1u << 20)) flush();
    return *this;
  }
  JsonOut& string(std::string_view text) {
    appendJsonString(m_text, text);
    return *this;
  }
  JsonOut& number(std::int64_t value) {
    // The longest value, -9223372036854775808, has 20 characters, so to_chars always has room. It
    // adds no terminating NUL, which is why the length is taken from the pointer it returns.
    char buffer[24];
    return raw(std::string_view(
        buffer, static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr -
                                         buffer)));
  }
  // No state tells whether a comma is due, so the caller must pass first for the first key after
  // an opening brace: key("name", true).string("a") gives "name":"a", and key("width").number(8)
  // after it gives ,"width":8.
  JsonOut& key(std::string_view name, bool first = false) {
    if (!first) raw(",");
    string(name);
    return raw(":");
  }
  /// A JSON array of values, each written by item.
  template <typename Value, typename Item>
  JsonOut& array(const std::vector<Value>& values, Item item) {
    // item must write exactly one JSON value, and to this same object, since the brackets and
    // commas around it go into the same buffer. An empty vector gives [].
    raw("[");
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) raw(",");
      item(values[i]);
    }
    return raw("]");
  }
  JsonOut& cells(const std::vector<std::uint32_t>& values) {
    // The cell widens from 32 unsigned bits to a signed 64-bit number, so 4294967295 prints as
    // itself and not as -1.
    return array(values, [this](std::uint32_t cell) { number(cell); });
  }
  JsonOut& codes(const std::vector<std::string>& values) {
    return array(values, [this](const std::string& code) { string(code); });
  }
  JsonOut& optionalCode(const std::optional<std::string>& value) {
    if (!value) return raw("null");
    return string(*value);
  }
  void flush() {
    writeText(m_stream, m_text);
    // Without this the destructor's flush would write the same text a second time.
    m_text.clear();
  }

 private:
  std::FILE* m_stream;
  std::string m_text;
};

}  // namespace

int CliCommands::run(const CliOptions& options) {
  // The two particular handlers stand before the one for std::exception, which would otherwise
  // take any of their types that derive from it and print the general message.
  try {
    switch (options.command) {
      case CliOptions::Command::Validate:
        return validate(options);
      case CliOptions::Command::Info:
        return info(options);
      case CliOptions::Command::ExportPng:
        return exportPng(options);
      case CliOptions::Command::ExportGif:
        return exportGif(options);
      case CliOptions::Command::ExportWebp:
        return exportWebp(options);
      case CliOptions::Command::ExportApng:
        return exportApng(options);
      case CliOptions::Command::ExportSheet:
        return exportSheet(options);
      case CliOptions::Command::Import:
        return importPicture(options);
      case CliOptions::Command::Palette:
        return palette(options);
      case CliOptions::Command::Help:
        writeText(m_out, cliUsage().toStdString());
        return kSuccess;
    }
  } catch (const PaletteRefusal& refusal) {
    return fail(QString::fromUtf8(refusal.what()));
  } catch (const ProjectLoadException& refusal) {
    // The parts, not what(): a file's text may hold a NUL.
    writeLine(m_err, refusal.type() + ": " + refusal.message());
    return kFailure;
  } catch (const std::exception& error) {
    return fail(QStringLiteral("Unexpected error: ") + QString::fromUtf8(error.what()));
  }
  // Reached only by a command value that no case names.
  return kFailure;
}

// Returns the status as well as printing, so that a caller can leave with return fail(...).
int CliCommands::fail(const QString& message) {
  writeLine(m_err, "error: " + message.toStdString());
  return kFailure;
}

// For a mistake in the command line that shows only once the project is loaded, such as an unknown
// tag; it ends in the usage status and not in kFailure.
int CliCommands::usageError(const QString& message) {
  writeText(m_err, usageErrorText(UsageError{message}));
  return kUsageError;
}

// The document ends with this call, so exportFrames must be done with the frames when it returns
// and must not keep a reference to them. Its status is passed on unchanged.
int CliCommands::withExportedFrames(const CliOptions& options,
                                    const std::function<int(const AnimationData&)>& exportFrames) {
  const Document document = loadDocument(options.input);
  const AnimationData& animation = document.animation();
  if (!options.tagName) return exportFrames(animation);
  const std::string name = options.tagName->toStdString();
  for (const FrameTag& tag : animation.tags()) {
    // The name must match exactly, case included. Of two tags of one name the first in the list is
    // taken.
    if (tag.name == name) return exportFrames(tagExcerpt(animation, tag));
  }
  // Told apart from an unknown name because the message below would otherwise end in an empty
  // list.
  if (animation.tags().empty()) {
    return usageError(
        QStringLiteral("--tag \"%1\": the project has no tags").arg(*options.tagName));
  }
  QStringList names;
  for (const FrameTag& tag : animation.tags())
    names.push_back(QStringLiteral("\"%1\"").arg(QString::fromStdString(tag.name)));
  // Both texts go into one arg call, which fills %1 and %2 in a single pass. Chained calls would
  // also replace a "%2" that is part of the tag name itself.
  return usageError(QStringLiteral("--tag \"%1\" names no tag of the project; its tags are %2")
                        .arg(*options.tagName, names.join(QStringLiteral(", "))));
}

// prepared holds either an export ready to write or the reason there is none. A refusal returns
// before the output path is used, so a file already there is left as it was.
template <typename Export>
int CliCommands::writeExport(const std::variant<Export, QString>& prepared, const QString& output) {
  if (const auto* refusal = std::get_if<QString>(&prepared)) return fail(*refusal);
  if (auto error = writeExportFile(std::get<Export>(prepared), output)) return fail(*error);
  return kSuccess;
}

int CliCommands::validate(const CliOptions& options) {
  // A fault in the file leaves here as an exception, so "ok" is printed only after every check has
  // passed.
  loadChecked(options.input);
  writeText(m_out, "ok\n");
  return kSuccess;
}

int CliCommands::info(const CliOptions& options) {
  const Project project = loadChecked(options.input);
  // A file of one plain layer holds what each frame shows as its cells; otherwise the frames'
  // pictures are drawn from the cels.
  const bool layered = !project.layerStack().empty();
  std::optional<Document> document;
  // Built only when the cells of a layered project are asked for. The frame loop dereferences
  // document under these same two conditions, so they must change together.
  if (options.cells && layered) document = Document::fromProject(project);
  JsonOut out(m_out);
  out.raw("{").key("name", true).string(project.name());
  out.key("width").number(project.width());
  out.key("height").number(project.height());
  // A project that stores no frame rate reports the default, so the key is there in either case.
  out.key("frameRate").number(project.frameRate().value_or(AnimationData::kDefaultFrameRate));
  out.key("frames").raw("[");
  for (std::size_t i = 0; i < project.frames().size(); ++i) {
    const LayerData& frame = project.frames()[i];
    out.raw(i == 0 ? "{" : ",{").key("name", true).string(frame.name());
    // Listed only for a frame with a time of its own, so older files print as they always did.
    if (frame.durationMs()) out.key("duration").number(*frame.durationMs());
    // A plain frame prints its stored cells alone; a layered one prints the picture it shows as
    // "cells" and then its separate "cels".
    if (options.cells && !layered) {
      // The document takes the frame's cells unchanged: the reader already reduced them.
      out.key("cells").cells(frame.pixels());
    } else if (options.cells) {
      // The grid is a temporary that lasts until the end of this statement, by which time its
      // cells are already text in the buffer.
      out.key("cells").cells(
          FramePicture::of(document->animation(), static_cast<int>(i)).toGrid()->pixels());
      // null holds the place of an empty cel, so the entries keep their positions: three cels with
      // the middle one empty print as [[...],null,[...]].
      out.key("cels").array(frame.cels(), [&out](const StoredCel& cel) {
        if (cel)
          out.cells(*cel);
        else
          out.raw("null");
      });
    }
    out.raw("}");
  }
  out.raw("]");
  // A file without a layer stack is listed as one layer with the default first name and
  // StoredLayer's default settings, so readers of the output need no second case.
  const std::vector<StoredLayer> plain = {StoredLayer{Layer::kFirstName}};
  const std::vector<StoredLayer>& layers = layered ? project.layerStack() : plain;
  out.key("layers").array(layers, [&out](const StoredLayer& layer) {
    out.raw("{").key("name", true).string(layer.name);
    out.key("visible").raw(layer.visible ? "true" : "false");
    // Written through raw because number takes whole values and would turn an opacity of 0.5 into
    // 0.
    out.key("opacity").raw(formatReal(layer.opacity));
    out.key("locked").raw(layer.locked ? "true" : "false");
    out.raw("}");
  });
  // The key is left out when there are no tags, unlike the palette and recent colours, which print
  // even as empty arrays.
  if (!project.tags().empty()) {
    out.key("tags").array(project.tags(), [&out](const FrameTag& tag) {
      out.raw("{").key("name", true).string(tag.name);
      out.key("from").number(tag.from);
      out.key("to").number(tag.to);
      out.key("direction").string(tagDirectionName(tag.direction));
      out.key("color").string(colorToDisplayCode(tag.color));
      out.raw("}");
    });
  }
  out.key("palette").codes(project.palette());
  out.key("recentColors").codes(project.recentColors());
  // A checker colour the project does not set prints as null; its key is still there.
  out.key("checkerColor1").optionalCode(project.checkerColor1());
  out.key("checkerColor2").optionalCode(project.checkerColor2());
  out.raw("}\n");
  return kSuccess;
}

int CliCommands::exportPng(const CliOptions& options) {
  const Document document = loadDocument(options.input);
  const int frameCount = document.animation().frameCount();
  // Frame numbers count from 1, hence the - 1 where a frame is read: with 3 frames, 3 reads index
  // 2 and 4 is refused. Only the upper end is tested here, so a number below 1 must not reach this
  // method.
  if (options.frameNumber > frameCount) {
    return fail(QStringLiteral("No frame %1: the project has %2 frame%3.")
                    .arg(options.frameNumber)
                    .arg(frameCount)
                    .arg(frameCount == 1 ? "" : "s"));
  }
  const AnimationData& animation = document.animation();
  if (!options.layerName) {
    // What the frame shows: every visible layer.
    const std::shared_ptr<const PixelData> picture =
        FramePicture::of(animation, options.frameNumber - 1).toGrid();
    return writeExport(PngExport::prepare(*picture), options.output);
  }
  // The layer alone, whether shown or not and at full opacity; of two of one name the top one,
  // as the layers panel lists them.
  const std::string name = options.layerName->toStdString();
  // The top layer has the highest index, so counting down meets it first.
  for (int layer = animation.layerCount() - 1; layer >= 0; --layer) {
    if (animation.layer(layer).name() != name) continue;
    const PixelData* cel = animation.frame(options.frameNumber - 1).cel(layer);
    // An empty cel is a picture of nothing.
    const PixelData blank(cel ? 1 : animation.width(), cel ? 1 : animation.height());
    // blank has the canvas size only when there is no cel; otherwise it is a single cell that goes
    // unused. Both arms are const PixelData objects, so choosing between them copies neither.
    return writeExport(PngExport::prepare(cel ? *cel : blank), options.output);
  }
  // Listed from the top down, the order of the search. An unknown layer ends in kFailure, whereas
  // an unknown tag is a usage error.
  QStringList names;
  for (int layer = animation.layerCount() - 1; layer >= 0; --layer)
    names.push_back(
        QStringLiteral("\"%1\"").arg(QString::fromStdString(animation.layer(layer).name())));
  return fail(QStringLiteral("No layer \"%1\": the project's layers are %2.")
                  .arg(*options.layerName, names.join(QStringLiteral(", "))));
}

int CliCommands::exportGif(const CliOptions& options) {
  return withExportedFrames(options, [&](const AnimationData& frames) {
    const int status =
        writeExport(GifExport::prepare(frames, exportOptions(options)), options.output);
    // The note is printed only once the file is written, and the status stays kSuccess: rounded
    // delays are no failure. After a refusal or a failed write only that message appears.
    if (status == kSuccess && GifExport::roundsDurations(frames)) {
      writeLine(m_err,
                "note: GIF delays are in hundredths of a second, at least 2: frame durations "
                "were rounded to them.");
    }
    return status;
  });
}

int CliCommands::exportWebp(const CliOptions& options) {
  // options is captured by reference, which holds because the callback runs before
  // withExportedFrames returns.
  return withExportedFrames(options, [&](const AnimationData& frames) {
    return writeExport(WebpExport::prepare(frames, exportOptions(options)), options.output);
  });
}

int CliCommands::exportApng(const CliOptions& options) {
  return withExportedFrames(options, [&](const AnimationData& frames) {
    return writeExport(ApngExport::prepare(frames, exportOptions(options)), options.output);
  });
}

// This form loads the project and picks the frames; the one with two parameters lays them out and
// writes them.
int CliCommands::exportSheet(const CliOptions& options) {
  return withExportedFrames(
      options, [&](const AnimationData& frames) { return exportSheet(options, frames); });
}

int CliCommands::exportSheet(const CliOptions& options, const AnimationData& frames) {
  // Without a column count the sheet is a single row. The count is that of the frames passed in,
  // so a tag of 4 frames in a project of 12 gives 4 columns.
  const auto prepared =
      SpriteSheet::prepare(frames, options.columns.value_or(frames.frameCount()), options.scale);
  if (const auto* refusal = std::get_if<QString>(&prepared)) return fail(*refusal);
  // writeExport is not used here because a sheet has a second path, dataOutput, besides the
  // picture's.
  if (auto error =
          writeSheetFiles(std::get<SpriteSheet>(prepared), options.output, options.dataOutput)) {
    return fail(*error);
  }
  return kSuccess;
}

int CliCommands::importPicture(const CliOptions& options) {
  DecodedPicture picture = decodePictureFile(options.input);
  if (!picture.ok()) return fail(QStringLiteral("Error decoding image: ") + picture.error);
  // A picture larger than a canvas is made to fit it with its shape kept.
  const PictureSize fitted =
      limitedToSide(picture.image.width(), picture.image.height(), Project::kMaxSize);
  // Each given side replaces only its own fitted one, so the shape may change: a picture fitted to
  // 64 x 48 with a width of 32 asked for becomes 32 x 48.
  const int width = options.width.value_or(fitted.width);
  const int height = options.height.value_or(fitted.height);
  const auto cells = resizeAndExtract(picture.image, width, height, options.filter);
  // Lets go of the decoded picture, which nothing below reads, before the project is built and
  // written.
  picture.image = QImage();
  if (!cells) return fail(QStringLiteral("The picture could not be resized."));

  // The document an import leaves in a new editor, saved as the editor saves it.
  std::vector<AnimationFrame> frames;
  frames.emplace_back(AnimationData::kFirstFrameName, PixelData(width, height, std::move(*cells)));
  const Project project = Project::fromDocument(
      Document(AnimationData(width, height, AnimationData::kDefaultFrameRate, std::move(frames))));
  if (auto error = AtomicFileWriter::writeProject(options.output, project)) return fail(*error);
  return kSuccess;
}

}  // namespace mosalint

namespace mosalint {

// Prints the colours of a project or of a palette file, one code to a line. Neither source returns
// an error, so a fault in the input can reach run only as an exception. colors is a vector of its
// own, since the document loaded for it is gone once that statement ends.
int CliCommands::palette(const CliOptions& options) {
  // A project's palette as the editor opens it: one without colours keeps the palette at start.
  const std::vector<std::uint32_t> colors =
      options.paletteOfProject ? loadDocument(options.input).colors().palette()
                               : readPaletteFile(paletteFormats(), toNativePath(options.input));
  // The list is gathered first and written in one go; an empty palette prints nothing and still
  // succeeds.
  std::string text;
  for (const std::uint32_t color : colors)
    text += colorToDisplayCode(color) + "\n";
  writeText(m_out, text);
  return kSuccess;
}

}  // namespace mosalint
