/*
 * Converts setting values to the QVariants a SettingsStore keeps, and back.
 * SettingsStore::setValue encodes before it writes, and SettingsStore::value decodes what it finds
 * and then applies the setting's own check. Each decode goes through textOf first, and an empty
 * optional from it or from the parsing after it makes the store return the fallback. Only the form
 * is judged here; ranges belong to Setting::valid.
 */
#include "app/settings/setting_codec.h"

#include <QRegularExpression>

namespace mosalint {
namespace {

// The stored value when it is one text; a list or anything else is no value of a scalar.
std::optional<QString> textOf(const QVariant& stored) {
  if (stored.typeId() != QMetaType::QString) return std::nullopt;
  return stored.toString();
}

std::optional<int> parseInt(const QString& text) {
  // toInt alone would also take leading spaces or a plus sign, which encode does not write.
  static const QRegularExpression pattern(QStringLiteral("^-?[0-9]{1,10}$"));
  if (!pattern.match(text).hasMatch()) return std::nullopt;
  // Ten digits can still exceed an int: "9999999999" passes the pattern and is turned down here.
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace

QVariant SettingCodec<bool>::encode(bool value) {
  return value ? QStringLiteral("true") : QStringLiteral("false");
}

std::optional<bool> SettingCodec<bool>::decode(const QVariant& stored) {
  const std::optional<QString> text = textOf(stored);
  // An empty optional equals neither text, so a value that is no text falls through to nullopt.
  // Case counts: "True" is refused.
  if (text == QStringLiteral("true")) return true;
  if (text == QStringLiteral("false")) return false;
  return std::nullopt;
}

QVariant SettingCodec<int>::encode(int value) {
  return QString::number(value);
}

std::optional<int> SettingCodec<int>::decode(const QVariant& stored) {
  const std::optional<QString> text = textOf(stored);
  if (!text) return std::nullopt;
  return parseInt(*text);
}

QVariant SettingCodec<std::uint32_t>::encode(std::uint32_t value) {
  // Padding to eight digits keeps a low alpha readable by decode: 0xFF becomes "#000000FF".
  return QStringLiteral("#%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<std::uint32_t> SettingCodec<std::uint32_t>::decode(const QVariant& stored) {
  static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{8}$"));
  const std::optional<QString> text = textOf(stored);
  if (!text || !pattern.match(*text).hasMatch()) return std::nullopt;
  // The pattern has left eight hex digits after the "#", which fit 32 bits, so no success flag is
  // needed.
  return text->mid(1).toUInt(nullptr, 16);
}

QVariant SettingCodec<QString>::encode(const QString& value) {
  return value;
}

std::optional<QString> SettingCodec<QString>::decode(const QVariant& stored) {
  return textOf(stored);
}

QVariant SettingCodec<QStringList>::encode(const QStringList& value) {
  return value;
}

std::optional<QStringList> SettingCodec<QStringList>::decode(const QVariant& stored) {
  // A list of one is read back from the file as a plain text.
  if (const std::optional<QString> one = textOf(stored)) return QStringList{*one};
  if (stored.typeId() != QMetaType::QStringList && stored.typeId() != QMetaType::QVariantList)
    return std::nullopt;
  QStringList texts;
  for (const QVariant& item : stored.toList()) {
    const std::optional<QString> text = textOf(item);
    // One item that is no text rejects the whole list rather than shortening it.
    if (!text) return std::nullopt;
    texts << *text;
  }
  return texts;
}

QVariant SettingCodec<QRect>::encode(const QRect& value) {
  return QStringLiteral("%1 %2 %3 %4")
      .arg(value.x())
      .arg(value.y())
      .arg(value.width())
      .arg(value.height());
}

std::optional<QRect> SettingCodec<QRect>::decode(const QVariant& stored) {
  const std::optional<QString> text = textOf(stored);
  if (!text) return std::nullopt;
  const QStringList parts = text->split(QLatin1Char(' '));
  // split keeps empty parts, so a doubled space gives five parts and fails here.
  if (parts.size() != 4) return std::nullopt;
  int numbers[4] = {};
  for (int i = 0; i < 4; ++i) {
    const std::optional<int> number = parseInt(parts[i]);
    if (!number) return std::nullopt;
    numbers[i] = *number;
  }
  // Size is not checked: an empty QRect is written as "0 0 0 0" and reads back as one.
  return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

}  // namespace mosalint
