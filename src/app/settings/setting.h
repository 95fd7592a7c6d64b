#pragma once

#include <QString>
#include <functional>

namespace mosalint {

/// One remembered setting: where it is kept, what a first start (or a stored value that fails
/// the check) gives, and which values are acceptable. A new setting is one more declaration in
/// setting_keys.h, of any type SettingCodec knows.
template <typename T>
struct Setting {
  /// "group/name"; the group becomes the file's section.
  QString key;
  T fallback;
  /// Accepts a decoded value; none accepts every value of the type.
  std::function<bool(const T&)> valid = {};

  bool accepts(const T& value) const { return !valid || valid(value); }
};

/// A check for Setting::valid: the value lies in [minimum, maximum].
template <typename T>
std::function<bool(const T&)> inRange(T minimum, T maximum) {
  return [minimum, maximum](const T& value) { return minimum <= value && value <= maximum; };
}

}  // namespace mosalint
