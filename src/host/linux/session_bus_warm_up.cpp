#include "host/linux/session_bus_warm_up.h"

#include <QDBusConnection>

namespace mosalint {

SessionBusWarmUp::SessionBusWarmUp()
    // The toolkit keeps the connection (or its failure) for every later caller.
    : m_lookup([] { QDBusConnection::sessionBus(); }) {}

SessionBusWarmUp::~SessionBusWarmUp() {
  if (m_lookup.joinable()) m_lookup.join();
}

}  // namespace mosalint
