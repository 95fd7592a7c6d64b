#pragma once

#include <QAbstractNativeEventFilter>

namespace mosalint {

class HostPlatform;

/// Hands every Windows message that reaches the toolkit to the host platform (which sets the
/// title bar again when the system's colours change) and lets the toolkit go on with it. Other
/// systems' native events are not passed on.
class NativeMessageForwarder : public QAbstractNativeEventFilter {
 public:
  explicit NativeMessageForwarder(HostPlatform& platform) : m_platform(platform) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  HostPlatform& m_platform;
};

}  // namespace mosalint
