#pragma once

namespace mosalint::contrast {

/// The WCAG contrast ratio (1..21) of two tones; tones are clamped to 0..100.
double ratioOfTones(double toneA, double toneB);

/// The lowest tone at or above `tone` that has `ratio` against it, or -1 when there is none.
double lighter(double tone, double ratio);
/// The highest tone at or below `tone` that has `ratio` against it, or -1 when there is none.
double darker(double tone, double ratio);
/// As lighter() and darker(), but 100 or 0 when the ratio cannot be reached.
double lighterUnsafe(double tone, double ratio);
double darkerUnsafe(double tone, double ratio);

}  // namespace mosalint::contrast
