#pragma once

// How each type of setting is written into the settings file and read back. Everything is kept
// as text (a list as a list of texts), and reading is strict: a value that is not exactly what
// this writes (a hand edit, a damaged file) reads as nothing, and the setting's fallback holds.
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace mosalint {

template <typename T>
struct SettingCodec;

template <>
struct SettingCodec<bool> {
  static QVariant encode(bool value);
  static std::optional<bool> decode(const QVariant& stored);
};

template <>
struct SettingCodec<int> {
  static QVariant encode(int value);
  static std::optional<int> decode(const QVariant& stored);
};

/// An ARGB colour as "#AARRGGBB".
template <>
struct SettingCodec<std::uint32_t> {
  static QVariant encode(std::uint32_t value);
  static std::optional<std::uint32_t> decode(const QVariant& stored);
};

template <>
struct SettingCodec<QString> {
  static QVariant encode(const QString& value);
  static std::optional<QString> decode(const QVariant& stored);
};

template <>
struct SettingCodec<QStringList> {
  static QVariant encode(const QStringList& value);
  static std::optional<QStringList> decode(const QVariant& stored);
};

/// A rectangle as "x y width height".
template <>
struct SettingCodec<QRect> {
  static QVariant encode(const QRect& value);
  static std::optional<QRect> decode(const QVariant& stored);
};

}  // namespace mosalint
