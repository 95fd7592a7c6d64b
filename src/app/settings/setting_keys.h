#pragma once

// Every setting the editor remembers, with its fallback (what a first start shows) and its check,
// read and written through SettingsStore::value and setValue.
#include <QRect>
#include <QStringList>
#include <cstdint>

#include "app/settings/setting.h"
#include "core/model/default_colors.h"

namespace mosalint::settings {

/// The main window's client area, in device-independent units; an empty rectangle is "never
/// placed", which leaves the window where the host puts it first.
inline const Setting<QRect> windowGeometry{QStringLiteral("window/geometry"), QRect(),
                                           [](const QRect& rect) {
                                             return rect.width() >= 200 && rect.height() >= 150 &&
                                                    rect.width() <= 16384 && rect.height() <= 16384;
                                           }};
inline const Setting<bool> windowMaximized{QStringLiteral("window/maximized"), false};

inline const Setting<bool> sidebarCollapsed{QStringLiteral("view/sidebarCollapsed"), false};
inline const Setting<bool> framePanelShown{QStringLiteral("view/framePanelShown"), true};

/// The interface's size in percent of the system's scale, applied at start.
inline constexpr int kMinInterfaceScale = 75;
inline constexpr int kMaxInterfaceScale = 200;
inline const Setting<int> interfaceScale{QStringLiteral("view/interfaceScale"), 100,
                                         inRange(kMinInterfaceScale, kMaxInterfaceScale)};

inline const Setting<std::uint32_t> checkerColor1{QStringLiteral("canvas/checkerColor1"),
                                                  kDefaultCheckerColor1};
inline const Setting<std::uint32_t> checkerColor2{QStringLiteral("canvas/checkerColor2"),
                                                  kDefaultCheckerColor2};

/// The onion skin: whether it is on, how many frames it shows each way and their opacity.
inline constexpr int kMinOnionSkinFrames = 1;
inline constexpr int kMaxOnionSkinFrames = 3;
inline constexpr int kMinOnionSkinOpacity = 10;
inline constexpr int kMaxOnionSkinOpacity = 90;
inline const Setting<bool> onionSkinShown{QStringLiteral("canvas/onionSkin"), false};
inline const Setting<int> onionSkinFrames{QStringLiteral("canvas/onionSkinFrames"), 1,
                                          inRange(kMinOnionSkinFrames, kMaxOnionSkinFrames)};
/// In percent.
inline const Setting<int> onionSkinOpacity{QStringLiteral("canvas/onionSkinOpacity"), 40,
                                           inRange(kMinOnionSkinOpacity, kMaxOnionSkinOpacity)};

/// The tools' options (ToolOptions), as last chosen.
inline const Setting<int> brushSize{QStringLiteral("tools/brushSize"), 1, inRange(1, 16)};
inline const Setting<bool> brushRound{QStringLiteral("tools/brushRound"), false};
inline const Setting<bool> shapesFilled{QStringLiteral("tools/shapesFilled"), false};
inline const Setting<bool> pixelPerfect{QStringLiteral("tools/pixelPerfect"), false};
inline const Setting<bool> mirrorVertical{QStringLiteral("tools/mirrorVertical"), false};
inline const Setting<bool> mirrorHorizontal{QStringLiteral("tools/mirrorHorizontal"), false};

/// The project files opened or saved, newest first (RecentFiles keeps it).
inline const Setting<QStringList> recentProjects{QStringLiteral("files/recentProjects"), {}};

/// The folder a file dialog of a kind of file last chose (kind: "project", "picture", "png", …).
inline Setting<QString> lastFolder(const QString& kind) {
  return Setting<QString>{QStringLiteral("folders/") + kind, QString(),
                          [](const QString& folder) { return !folder.isEmpty(); }};
}

}  // namespace mosalint::settings
