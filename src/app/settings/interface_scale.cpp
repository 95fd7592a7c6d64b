/*
 * Turns the interface size in percent into the scale factor that Qt reads from the environment as
 * it starts.
 */
#include "app/settings/interface_scale.h"

#include <QGuiApplication>

#include "app/settings/setting_keys.h"
#include "app/settings/settings_store.h"

namespace mosalint {

double InterfaceScale::factorFor(int percent, const QByteArray& environmentFactor) {
  double base = 1.0;
  bool ok = false;
  const double given = environmentFactor.toDouble(&ok);
  if (ok && given > 0) base = given;
  // Percent 150 on top of an environment factor of 2 gives 2 * 150 / 100 = 3.
  return base * percent / 100.0;
}

void InterfaceScale::applyBeforeStart(int percent) {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  // At 100 percent the variable is left as it stands, so a factor set outside still applies.
  if (percent == 100) return;
  const double factor = factorFor(percent, qgetenv("QT_SCALE_FACTOR"));
  qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 6));
}

void InterfaceScale::applyBeforeStart(const SettingsStore& store) {
  applyBeforeStart(store.value(settings::interfaceScale));
}

}  // namespace mosalint
