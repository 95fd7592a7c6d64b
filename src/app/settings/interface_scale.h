#pragma once

// The interface's size. Qt follows the system's scale factor on every platform (the Windows
// manifest's per-monitor awareness, the desktop's factor on Wayland and X11) in device-independent
// units; the user's setting multiplies that factor for the whole interface at once, fonts,
// icons, margins and the canvas alike, through QT_SCALE_FACTOR given to Qt at start. A change
// therefore takes effect when the editor starts again.
#include <QByteArray>

namespace mosalint {

class SettingsStore;

class InterfaceScale {
 public:
  /// The settings' steps, in percent.
  static constexpr int kStep = 25;

  /// The factor Qt is given for percent of the system's scale, on top of a QT_SCALE_FACTOR the
  /// environment sets already (environmentFactor, empty when unset; ignored when not a positive
  /// number).
  static double factorFor(int percent, const QByteArray& environmentFactor);

  /// Before the application object exists: makes Qt keep fractional system factors as they are
  /// (125 %, 150 %) and scale the interface by the setting's percent.
  static void applyBeforeStart(int percent);
  /// The same with the setting as store remembers it.
  static void applyBeforeStart(const SettingsStore& store);
};

}  // namespace mosalint
