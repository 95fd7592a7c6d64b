/*
 * Defines the record of a scheme's colours and a compile-time table that pairs each field with its
 * name, so that code can fill or read the roles in a loop. The declaration order is shared: the
 * table repeats it, and so does ColorRole in color_roles.h, which lets a role's number serve as
 * its index in the table. A new role therefore goes in the same place in all three.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mosalint {

/// The colour roles of a Material 3 scheme, as ARGB values. No Qt, so the colour maths that fills
/// it can be built and tested on its own.
struct ColorScheme {
  // Fields start at 0, which as ARGB is fully transparent black, so a role left unfilled does not
  // pass for an opaque colour.
  std::uint32_t primary = 0;
  // An "on" role colours what is drawn on the role it names; roleRule measures its contrast
  // against that fill.
  std::uint32_t onPrimary = 0;
  std::uint32_t primaryContainer = 0;
  std::uint32_t onPrimaryContainer = 0;
  std::uint32_t secondary = 0;
  std::uint32_t onSecondary = 0;
  std::uint32_t secondaryContainer = 0;
  std::uint32_t onSecondaryContainer = 0;
  std::uint32_t tertiary = 0;
  std::uint32_t onTertiary = 0;
  std::uint32_t tertiaryContainer = 0;
  std::uint32_t onTertiaryContainer = 0;
  std::uint32_t error = 0;
  std::uint32_t onError = 0;
  std::uint32_t errorContainer = 0;
  std::uint32_t onErrorContainer = 0;
  // From here the roles take the neutral palettes in roleRule, except inversePrimary and
  // surfaceTint, which use primary.
  std::uint32_t surface = 0;
  std::uint32_t onSurface = 0;
  std::uint32_t surfaceVariant = 0;
  std::uint32_t onSurfaceVariant = 0;
  std::uint32_t surfaceContainerLowest = 0;
  std::uint32_t surfaceContainerLow = 0;
  std::uint32_t surfaceContainer = 0;
  std::uint32_t surfaceContainerHigh = 0;
  std::uint32_t surfaceContainerHighest = 0;
  std::uint32_t outline = 0;
  std::uint32_t outlineVariant = 0;
  std::uint32_t inverseSurface = 0;
  std::uint32_t inverseOnSurface = 0;
  std::uint32_t inversePrimary = 0;
  std::uint32_t shadow = 0;
  std::uint32_t scrim = 0;
  // These two stand apart from the other surfaces; moving them up would shift the index of the
  // roles between, in the table and in ColorRole alike.
  std::uint32_t surfaceDim = 0;
  std::uint32_t surfaceBright = 0;
  // Stays last: a static_assert in color_roles.h expects ColorRole::surfaceTint to be the final
  // index.
  std::uint32_t surfaceTint = 0;

  // The defaulted comparison covers every field, so a new role takes part without a change here.
  friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

/// A role of ColorScheme by its Material name, for tables that walk every role.
struct ColorSchemeField {
  // Views a string literal in the table below, which lives as long as the program, so nothing is
  // copied or owned.
  std::string_view name;
  // Names a field, not a value: scheme.*field.member reads or writes that role in whichever scheme
  // is given.
  std::uint32_t ColorScheme::*member;
};

/// Every role of ColorScheme, in declaration order.
inline constexpr std::array kColorSchemeFields = {
    ColorSchemeField{"primary", &ColorScheme::primary},
    ColorSchemeField{"onPrimary", &ColorScheme::onPrimary},
    ColorSchemeField{"primaryContainer", &ColorScheme::primaryContainer},
    ColorSchemeField{"onPrimaryContainer", &ColorScheme::onPrimaryContainer},
    ColorSchemeField{"secondary", &ColorScheme::secondary},
    ColorSchemeField{"onSecondary", &ColorScheme::onSecondary},
    ColorSchemeField{"secondaryContainer", &ColorScheme::secondaryContainer},
    ColorSchemeField{"onSecondaryContainer", &ColorScheme::onSecondaryContainer},
    ColorSchemeField{"tertiary", &ColorScheme::tertiary},
    ColorSchemeField{"onTertiary", &ColorScheme::onTertiary},
    ColorSchemeField{"tertiaryContainer", &ColorScheme::tertiaryContainer},
    ColorSchemeField{"onTertiaryContainer", &ColorScheme::onTertiaryContainer},
    ColorSchemeField{"error", &ColorScheme::error},
    ColorSchemeField{"onError", &ColorScheme::onError},
    ColorSchemeField{"errorContainer", &ColorScheme::errorContainer},
    ColorSchemeField{"onErrorContainer", &ColorScheme::onErrorContainer},
    ColorSchemeField{"surface", &ColorScheme::surface},
    ColorSchemeField{"onSurface", &ColorScheme::onSurface},
    ColorSchemeField{"surfaceVariant", &ColorScheme::surfaceVariant},
    ColorSchemeField{"onSurfaceVariant", &ColorScheme::onSurfaceVariant},
    ColorSchemeField{"surfaceContainerLowest", &ColorScheme::surfaceContainerLowest},
    ColorSchemeField{"surfaceContainerLow", &ColorScheme::surfaceContainerLow},
    ColorSchemeField{"surfaceContainer", &ColorScheme::surfaceContainer},
    ColorSchemeField{"surfaceContainerHigh", &ColorScheme::surfaceContainerHigh},
    ColorSchemeField{"surfaceContainerHighest", &ColorScheme::surfaceContainerHighest},
    ColorSchemeField{"outline", &ColorScheme::outline},
    ColorSchemeField{"outlineVariant", &ColorScheme::outlineVariant},
    ColorSchemeField{"inverseSurface", &ColorScheme::inverseSurface},
    ColorSchemeField{"inverseOnSurface", &ColorScheme::inverseOnSurface},
    ColorSchemeField{"inversePrimary", &ColorScheme::inversePrimary},
    ColorSchemeField{"shadow", &ColorScheme::shadow},
    ColorSchemeField{"scrim", &ColorScheme::scrim},
    ColorSchemeField{"surfaceDim", &ColorScheme::surfaceDim},
    ColorSchemeField{"surfaceBright", &ColorScheme::surfaceBright},
    ColorSchemeField{"surfaceTint", &ColorScheme::surfaceTint},
};
// With 35 roles both sides are 140 bytes. This holds because each field is a 32-bit value and
// leaves no padding; a field of another size, or one missing from the table, stops the build. Only
// the sizes are compared, so the order of the entries has to be kept by hand.
static_assert(sizeof(ColorScheme) == kColorSchemeFields.size() * sizeof(std::uint32_t),
              "every role of ColorScheme is listed in kColorSchemeFields");

}  // namespace mosalint
