/*
 * Picks Windows messages out of the toolkit's native events for the host platform.
 */
#include "host/native_message_forwarder.h"

#include <QByteArray>

#include "host/win32/host_platform.h"

namespace mosalint {

bool NativeMessageForwarder::nativeEventFilter(const QByteArray& eventType, void* message,
                                               qintptr* result) {
  (void)result;
  if (eventType == "windows_generic_MSG") m_platform.nativeMessage(message);
  // True would stop the toolkit from handling the event itself.
  return false;
}

}  // namespace mosalint
