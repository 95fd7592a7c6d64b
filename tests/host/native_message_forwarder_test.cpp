#include "host/native_message_forwarder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <vector>

#include "host/win32/host_platform.h"

namespace mosalint {
namespace {

class RecordingPlatform : public HostPlatform {
 public:
  void nativeMessage(void* message) override { m_messages.push_back(message); }
  std::vector<void*> m_messages;
};

// The toolkit calls the hook with its own name for each system's events; only Windows messages
// go to the platform, and the toolkit always goes on handling the event itself.
TEST(NativeMessageForwarderTest, HandsOnWindowsMessagesWithoutConsumingAnyEvent) {
  RecordingPlatform platform;
  NativeMessageForwarder forwarder(platform);
  int windowsMessage = 0;
  int xcbEvent = 0;
  qintptr result = 0;
  EXPECT_FALSE(forwarder.nativeEventFilter("windows_generic_MSG", &windowsMessage, &result));
  EXPECT_FALSE(forwarder.nativeEventFilter("xcb_generic_event_t", &xcbEvent, &result));
  EXPECT_FALSE(forwarder.nativeEventFilter("windows_dispatcher_MSG", &windowsMessage, &result));
  EXPECT_EQ(platform.m_messages, std::vector<void*>{&windowsMessage});
}

}  // namespace
}  // namespace mosalint
