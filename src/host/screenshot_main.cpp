// Renders the editor window off-screen into a PNG: mosalint_screenshot OUT.png [WIDTHxHEIGHT]
// [--sample] [--frames N] [--layers] [--unfold-layers] [--dialog NAME] [--menu] [--scale PERCENT]
// [--palette FILE]. --sample paints a few strokes first, through the editor's own edit path;
// --frames N gives the document N frames (each its own picture with --sample); --layers adds two
// layers with strokes of their own, the lower one at 60 % opacity and the upper one locked;
// --unfold-layers unfolds the narrow arrangement's layers section; --dialog opens one of the
// dialogs over it (new-canvas, import, about, load-error, unsaved, recover, checker, picker,
// saving, scale); --menu opens the top bar's More menu, as a click on it does. --scale PERCENT
// sets the interface scale (75 to 200) as the setting does; the size is then the screen's in
// pixels and the window fills it, so 1280x720 --scale 150 shows what a 1280 x 720 screen shows at
// 150 %. --palette FILE loads a palette file as Load Palette does. --tool-options draws with the
// rectangle, a round brush and a mirror axis, a second rectangle still being dragged.
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/dialogs/about_dialog.h"
#include "app/dialogs/checker_settings_dialog.h"
#include "app/dialogs/color_picker_dialog.h"
#include "app/dialogs/import_image_dialog.h"
#include "app/dialogs/interface_scale_dialog.h"
#include "app/dialogs/load_error_dialog.h"
#include "app/dialogs/new_canvas_dialog.h"
#include "app/dialogs/recover_dialog.h"
#include "app/dialogs/unsaved_changes_dialog.h"
#include "app/panels/top_bar.h"
#include "app/platform/app_info.h"
#include "app/platform/qt_url_opener.h"
#include "app/screens/home_screen.h"
#include "app/screens/main_app.h"
#include "app/settings/interface_scale.h"
#include "app/settings/setting_keys.h"
#include "app/widgets/busy_layer.h"
#include "app/widgets/icon_button.h"
#include "host/main_window.h"
#include "interchange/recovery_store.h"

namespace {

void settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void paintSample(mosalint::HomeScreen& screen) {
  const std::uint32_t colors[] = {0xFFFF0000, 0xFF00AA00, 0xFF2040FF, 0x80FF00FF};
  for (int stroke = 0; stroke < 4; ++stroke) {
    screen.colors().chooseColor(colors[stroke]);
    screen.edit().onStrokeStart(mosalint::Cell{2 + stroke, 2});
    screen.edit().onCellDrag(mosalint::Cell{2 + stroke, 2});
    screen.edit().onCellDrag(mosalint::Cell{2 + stroke * 3, 13});
    screen.edit().onStrokeEnd();
  }
}

// Two layers over the first, each with a stroke of its own, through the layer commands; the
// lower one drawn at 60 %.
void addLayers(mosalint::HomeScreen& screen) {
  const std::uint32_t colors[] = {0xFFFFC107, 0xFF202020};
  for (int layer = 0; layer < 2; ++layer) {
    screen.layers().newLayer();
    screen.colors().chooseColor(colors[layer]);
    screen.edit().onStrokeStart(mosalint::Cell{1, 4 + layer * 5});
    screen.edit().onCellDrag(mosalint::Cell{1, 4 + layer * 5});
    screen.edit().onCellDrag(mosalint::Cell{14, 6 + layer * 5});
    screen.edit().onStrokeEnd();
    if (layer == 0) screen.layers().setOpacity(0.6, false);
  }
}

// The drawing tools at work on a 32 x 32 canvas: the rectangle with a round 3-cell brush and the
// vertical mirror axis, one mirrored rectangle drawn in the secondary colour and a second one
// being dragged (its preview), so the tool options bar, the colour pair and the canvas's overlays
// all show.
void showToolOptions(mosalint::HomeScreen& screen) {
  using mosalint::Cell;
  mosalint::ToolOptions options;
  options.brushSize = 3;
  options.brushShape = mosalint::BrushShape::Round;
  options.mirrorVertical = true;
  screen.commands().run(mosalint::CommandId::SelectRectangle);
  screen.edit().setToolOptions(options);
  screen.colors().chooseSecondaryColor(0xFFFFA500);
  screen.replaceDocument(mosalint::Document(mosalint::AnimationData::empty(32, 32)));
  screen.edit().onStrokeStart(Cell{2, 2}, true);
  screen.edit().onCellDrag(Cell{12, 10});
  screen.edit().onStrokeEnd();
  screen.edit().onStrokeStart(Cell{4, 15});
  screen.edit().onCellDrag(Cell{11, 27});
}

// Grows the document to count frames through the strip's own commands; with sample, each copy
// gets one more stroke, so the thumbnails differ.
void addFrames(mosalint::HomeScreen& screen, int count, bool sample) {
  for (int i = 1; i < count; ++i) {
    if (sample) {
      screen.frames().duplicateFrame(i - 1);
      screen.colors().chooseColor(0xFF000000u | static_cast<std::uint32_t>(i * 0x0611F3));
      screen.edit().onStrokeStart(mosalint::Cell{i % 16, 0});
      screen.edit().onCellDrag(mosalint::Cell{i % 16, 0});
      screen.edit().onCellDrag(mosalint::Cell{15 - i % 16, 15});
      screen.edit().onStrokeEnd();
    } else {
      screen.frames().addFrame();
    }
  }
  screen.frames().onFrameSelected(std::min(count, 3) - 1);
}

// Opens the named dialog over the editor; false for a name it does not know.
bool openDialog(const QString& name, mosalint::HomeScreen& screen, const mosalint::Theme& theme) {
  using namespace mosalint;
  if (name == "new-canvas") {
    showNewCanvasDialog(theme, &screen, nullptr);
  } else if (name == "import") {
    QImage picture(96, 64, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x)
        picture.setPixel(x, y, qRgba(x * 255 / 95, y * 255 / 63, 160, 255));
    }
    showImportImageDialog(theme, &screen, DecodedPicture{picture, QString()}, nullptr);
  } else if (name == "about") {
    static const std::unique_ptr<AppInfo> info = AppInfo::system();
    showAboutAppDialog(theme, &screen, *info, std::make_shared<QtUrlOpener>(),
                       QString::fromUtf8(moreAppsUrl().data()), nullptr);
  } else if (name == "load-error") {
    showLoadErrorDialog(theme, &screen, QStringLiteral("20250102-030405.mosalint.json"),
                        QStringLiteral("Frame \"Frame 1\" pixels length (255) does not match "
                                       "canvas size (16\u00D716 = 256). File may be corrupt."),
                        QStringLiteral("corrupt"));
  } else if (name == "unsaved") {
    showUnsavedChangesDialog(theme, &screen, nullptr);
  } else if (name == "recover") {
    RecoveryCopy copy;
    const QDateTime now = QDateTime::currentDateTime();
    copy.written = now.addSecs(-95);
    copy.fileSize = 1234567;
    copy.width = 64;
    copy.height = 48;
    copy.frameCount = 6;
    showRecoverDialog(theme, &screen, copy, now, nullptr);
  } else if (name == "checker") {
    showCheckerSettingsDialog(theme, &screen, 0xFFE0E0E0, 0xFFFFFFFF, nullptr);
  } else if (name == "scale") {
    showInterfaceScaleDialog(theme, &screen, 150, nullptr);
  } else if (name == "picker") {
    showColorPickerDialog(theme, &screen, 0xFF3A7BD5, nullptr);
  } else if (name == "saving") {
    screen.busyLayer()->begin(QStringLiteral("Saving\u2026"), [] { return 0.42; });
    screen.busyLayer()->delayTimer().setInterval(0);
    screen.busyLayer()->delayTimer().start();
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s OUT.png [WIDTHxHEIGHT] [--sample] [--frames N] [--layers] "
                 "[--unfold-layers] [--dialog NAME] [--menu] [--scale PERCENT] [--palette FILE] "
                 "[--tool-options]\n",
                 argv[0]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QSize size(mosalint::MainWindow::kWidth, mosalint::MainWindow::kHeight);
  bool sample = false;
  bool menu = false;
  bool layers = false;
  bool unfoldLayers = false;
  bool toolOptions = false;
  int frames = 1;
  int scale = 100;
  QString dialog;
  QString palette;
  for (int i = 2; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    const auto match = QRegularExpression("^(\\d+)x(\\d+)$").match(argument);
    if (argument == "--sample") {
      sample = true;
    } else if (argument == "--menu") {
      menu = true;
    } else if (argument == "--layers") {
      layers = true;
    } else if (argument == "--unfold-layers") {
      unfoldLayers = true;
    } else if (argument == "--tool-options") {
      toolOptions = true;
    } else if (argument == "--frames" && i + 1 < argc) {
      frames = QString::fromLocal8Bit(argv[++i]).toInt();
      if (frames < 1 || frames > 40) {
        std::fprintf(stderr, "screenshot: --frames takes 1 to 40\n");
        return 2;
      }
    } else if (argument == "--scale" && i + 1 < argc) {
      scale = QString::fromLocal8Bit(argv[++i]).toInt();
      if (scale < mosalint::settings::kMinInterfaceScale ||
          scale > mosalint::settings::kMaxInterfaceScale) {
        std::fprintf(stderr, "screenshot: --scale takes 75 to 200\n");
        return 2;
      }
    } else if (argument == "--palette" && i + 1 < argc) {
      palette = QString::fromLocal8Bit(argv[++i]);
    } else if (argument == "--dialog" && i + 1 < argc) {
      dialog = QString::fromLocal8Bit(argv[++i]);
    } else if (match.hasMatch() && match.captured(1).toInt() > 0 && match.captured(2).toInt() > 0) {
      size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    } else {
      std::fprintf(stderr, "screenshot: '%s' is not an option it knows\n", argv[i]);
      return 2;
    }
  }

  mosalint::InterfaceScale::applyBeforeStart(scale);
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argv[0], nullptr};
  QApplication application(toolkitArgc, toolkitArgv);
  const QTemporaryDir scratch;
  mosalint::AppServices services;
  services.recoveryFolder = scratch.filePath(QStringLiteral("recovery"));
  mosalint::MainApp app({}, services);
  app.configure(application);
  mosalint::MainWindow window(app);
  // In device-independent units: the screen's pixels over the scale.
  window.resize(QSize(qRound(size.width() * 100.0 / scale), qRound(size.height() * 100.0 / scale)));
  window.show();
  settle(100);
  if (sample) {
    paintSample(*window.homeScreen());
    settle(50);
  }
  if (layers) {
    addLayers(*window.homeScreen());
    settle(50);
  }
  if (toolOptions) {
    showToolOptions(*window.homeScreen());
    settle(300);
  }
  if (frames > 1) {
    addFrames(*window.homeScreen(), frames, sample);
    settle(50);
  }
  // The top layer locked once every frame is painted.
  if (layers) window.homeScreen()->layers().toggleLock(2);
  if (unfoldLayers) {
    window.homeScreen()->view().toggleLayersPanel();
    settle(50);
  }
  if (!palette.isEmpty()) {
    window.homeScreen()->palette().loadPaletteFile(palette, QFileInfo(palette).fileName());
    while (window.homeScreen()->file().isBusy())
      settle(20);
    settle(50);
  }
  if (!dialog.isEmpty()) {
    if (!openDialog(dialog, *window.homeScreen(), app.theme())) {
      std::fprintf(stderr, "screenshot: no dialog '%s'\n", qPrintable(dialog));
      return 2;
    }
    settle(300);
  }
  if (menu) {
    window.homeScreen()->topBar()->moreButton()->click();
    settle(50);
  }
  const QImage image = window.grab().toImage();
  if (!image.save(out, "PNG")) {
    std::fprintf(stderr, "screenshot: could not write %s\n", argv[1]);
    return 1;
  }
  std::printf("%s: %dx%d\n", argv[1], image.width(), image.height());
  return 0;
}
