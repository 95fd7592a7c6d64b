// The colour maths against reference values of the published Material colour library.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/theme/color_scheme.h"
#include "app/theme/contrast.h"
#include "app/theme/hct.h"
#include "app/theme/tonal_spot_scheme.h"

namespace mosalint {
namespace {

// A function that returns a value cannot use ASSERT_, so a failure is recorded and an empty object
// comes back. Callers check the size or emptiness first; otherwise their loops would run over
// nothing.
QJsonObject loadFixture(const char* name) {
  QFile file(QStringLiteral(MOSALINT_FIXTURES "/theme/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot open " << file.fileName().toStdString();
    return {};
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError) {
    ADD_FAILURE() << name << ": " << error.errorString().toStdString();
  }
  return document.object();
}

// Reads hexadecimal text, from a JSON value or from an object key turned into one. Text that does
// not parse fails the test and gives 0, so the comparison that asked for it still runs.
std::uint32_t argb(const QJsonValue& value) {
  bool ok = false;
  const std::uint32_t parsed = value.toString().toUInt(&ok, 16);
  EXPECT_TRUE(ok) << "not a colour: " << value.toString().toStdString();
  return parsed;
}

// Finds a role by its name in kColorSchemeFields. The result points into that table, and is null
// for a name the table lacks.
const ColorSchemeField* field(const QString& role) {
  const auto found =
      std::find_if(kColorSchemeFields.begin(), kColorSchemeFields.end(),
                   [&](const ColorSchemeField& f) { return role.toStdString() == f.name; });
  return found == kColorSchemeFields.end() ? nullptr : &*found;
}

// Compares every role named in `expected` and returns how many there were.
int expectRoles(const ColorScheme& scheme, const QJsonObject& expected, const std::string& what) {
  int compared = 0;
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    const ColorSchemeField* role = field(it.key());
    if (!role) {
      ADD_FAILURE() << what << ": no role " << it.key().toStdString();
      continue;
    }
    // member is a pointer to a member of ColorScheme, so one loop can read whichever field the
    // fixture names.
    EXPECT_EQ(scheme.*role->member, argb(it.value())) << what << " " << role->name;
    ++compared;
  }
  return compared;
}

TEST(TonalSpotSchemeTest, EveryRoleOfBothSeedsMatchesTheReference) {
  const QJsonObject schemes = loadFixture("material3_scheme.json")["schemes"].toObject();
  ASSERT_EQ(schemes.size(), 2);
  for (auto it = schemes.begin(); it != schemes.end(); ++it) {
    const std::uint32_t seed = argb(it.key());
    const int compared = expectRoles(tonalSpotLightScheme(seed), it.value().toObject(),
                                     "seed " + it.key().toStdString());
    // A lower bound, since expectRoles() counts only the roles the fixture lists; without it a
    // seed with an empty object would pass.
    EXPECT_GE(compared, 28);
  }
}

TEST(TonalSpotSchemeTest, DarkAndContrastLevelsMatchTheReference) {
  const QJsonArray schemes = loadFixture("material3_scheme_variants.json")["schemes"].toArray();
  ASSERT_EQ(schemes.size(), 24);
  for (const QJsonValue& entry : schemes) {
    const QJsonObject variant = entry.toObject();
    const bool dark = variant["dark"].toBool();
    const double contrast = variant["contrast"].toDouble();
    const std::string what = variant["seed"].toString().toStdString() +
                             (dark ? " dark" : " light") + " contrast " + std::to_string(contrast);
    const int compared = expectRoles(tonalSpotScheme(argb(variant["seed"]), dark, contrast),
                                     variant["colors"].toObject(), what);
    // Here the fixture has to cover the whole table. A role it leaves out makes the count too
    // small, and one the table lacks is reported by expectRoles().
    EXPECT_EQ(compared, int(kColorSchemeFields.size())) << what;
  }
}

TEST(HctTest, SeedHueChromaAndToneMatchTheReference) {
  const QJsonObject seeds = loadFixture("material3_scheme.json")["seedHct"].toObject();
  ASSERT_FALSE(seeds.isEmpty());
  for (auto it = seeds.begin(); it != seeds.end(); ++it) {
    const QJsonObject expected = it.value().toObject();
    const Hct hct = Hct::fromArgb(argb(it.key()));
    // The reference runs on another maths library; results agree to about 1e-12.
    EXPECT_NEAR(hct.hue(), expected["hue"].toDouble(), 1e-9);
    EXPECT_NEAR(hct.chroma(), expected["chroma"].toDouble(), 1e-9);
    EXPECT_NEAR(hct.tone(), expected["tone"].toDouble(), 1e-9);
  }
}

TEST(TonalPaletteTest, PrimaryAndNeutralTonesMatchTheReference) {
  const QJsonObject fixture = loadFixture("material3_scheme.json");
  for (const char* table : {"primaryTones", "neutralTones"}) {
    const QJsonObject seeds = fixture[QLatin1String(table)].toObject();
    ASSERT_FALSE(seeds.isEmpty()) << table;
    for (auto seed = seeds.begin(); seed != seeds.end(); ++seed) {
      const SchemePalettes palettes = tonalSpotPalettes(argb(seed.key()));
      // Both branches are members of palettes, so this binds to one of them without a copy, and
      // palettes has to outlive it.
      const TonalPalette& palette =
          std::string(table) == "primaryTones" ? palettes.primary : palettes.neutral;
      const QJsonObject tones = seed.value().toObject();
      for (auto tone = tones.begin(); tone != tones.end(); ++tone) {
        // Tones are the keys of the JSON object, hence the conversion from text to a number.
        EXPECT_EQ(palette.tone(tone.key().toDouble()), argb(tone.value()))
            << table << " tone " << tone.key().toStdString();
      }
    }
  }
}

TEST(HctTest, ColoursInGamutComeBackFromTheirOwnHct) {
  for (const std::uint32_t color :
       {0xFF000000u, 0xFFFFFFFFu, 0xFF777777u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u,
        0xFF00FFFFu, 0xFFFF00FFu, 0xFF607D8Bu, 0xFF6750A4u, 0xFF116682u, 0xFF8B4513u}) {
    const Hct hct = Hct::fromArgb(color);
    // The round trip has to be exact to the bit. The list takes in black, white and a grey, where
    // hue has next to no effect, and the pure primaries and their mixtures, which lie at the edge
    // of the gamut.
    EXPECT_EQ(Hct::from(hct.hue(), hct.chroma(), hct.tone()).toArgb(), color) << std::hex << color;
  }
}

TEST(HctTest, ChromaOutOfGamutIsReducedKeepingHueAndTone) {
  struct Case {
    double hue;
    double tone;
  };
  for (const Case c : {Case{27.0, 50.0}, Case{142.0, 85.0}, Case{282.0, 30.0}, Case{200.0, 97.0}}) {
    // A chroma of 200 is more than a screen colour can have at any of these tones, so the solver
    // has to give way on chroma. Tone may then be off by 0.5 and hue by 2 degrees.
    const Hct solved = Hct::from(c.hue, 200.0, c.tone);
    EXPECT_LT(solved.chroma(), 200.0);
    EXPECT_NEAR(solved.tone(), c.tone, 0.5) << c.hue;
    EXPECT_NEAR(solved.hue(), c.hue, 2.0) << c.tone;
  }
}

TEST(ContrastTest, RatiosAndTheTonesThatReachThem) {
  // Contrast is (lighter + 0.05) / (darker + 0.05) in luminance, so white on black gives 1.05 /
  // 0.05 = 21, the highest ratio there is.
  EXPECT_DOUBLE_EQ(contrast::ratioOfTones(0, 100), 21.0);
  EXPECT_DOUBLE_EQ(contrast::ratioOfTones(42, 42), 1.0);
  // Tones outside 0 to 100 are clamped first, so -10 and 120 count as black and white.
  EXPECT_DOUBLE_EQ(contrast::ratioOfTones(-10, 120), 21.0);
  for (const double tone : {10.0, 30.0, 50.0, 70.0, 90.0}) {
    for (const double ratio : {1.5, 3.0, 4.5, 7.0}) {
      const double lighter = contrast::lighter(tone, ratio);
      // A negative result means that no tone on that side reaches the ratio, so there is nothing
      // to compare.
      if (lighter >= 0) {
        EXPECT_GE(contrast::ratioOfTones(tone, lighter), ratio) << tone << " " << ratio;
        EXPECT_GE(lighter, tone);
      }
      const double darker = contrast::darker(tone, ratio);
      if (darker >= 0) {
        EXPECT_GE(contrast::ratioOfTones(tone, darker), ratio) << tone << " " << ratio;
        EXPECT_LE(darker, tone);
      }
    }
  }
  // Tone 90 has a luminance of about 0.763, so even white reaches only 1.05 / 0.813, about 1.29,
  // far short of 7. lighter() reports that with -1, while lighterUnsafe() settles for the end of
  // the scale, 100.
  EXPECT_EQ(contrast::lighter(90, 7), -1.0);
  EXPECT_EQ(contrast::lighterUnsafe(90, 7), 100.0);
  // The same at the dark end: black against tone 10 gives only about 1.2, so the result is 0
  // although the ratio is not met.
  EXPECT_EQ(contrast::darkerUnsafe(10, 7), 0.0);
}

}  // namespace
}  // namespace mosalint
