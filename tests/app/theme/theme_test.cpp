/*
 * Checks the theme's colours and fonts, and the look it gives to real widgets. The first tests
 * read a Theme value alone; the later ones apply it to the running QApplication through a fixture
 * that saves the previous look and restores it, so they need an application object to exist. The
 * widget tests grab a widget into an image and compare single pixels or pixel counts with the
 * theme's colours. Their coordinates are image pixels, which match widget units at a device pixel
 * ratio of 1.
 */
#include "app/theme/theme.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "app/theme/tonal_spot_scheme.h"
#include "support/widget_events.h"

namespace mosalint {
namespace {

TEST(ThemeTest, BuildTimeSchemeIsTheSeedsTonalSpotScheme) {
  // Computes the scheme from the seed at run time, so a change to the seed or the algorithm that
  // is not carried into the standard theme fails here.
  EXPECT_EQ(Theme::standard().scheme(), tonalSpotLightScheme(Theme::kSeedColor));
  for (const ColorSchemeField& role : kColorSchemeFields) {
    // The top byte of an ARGB value is its alpha, so each role must be fully opaque.
    EXPECT_EQ(Theme::standard().scheme().*role.member >> 24, 0xFFu) << role.name;
  }
}

TEST(ThemeTest, FontsFollowTheTypeScale) {
  const Theme theme = Theme::standard();
  // Roboto need not be installed; without it the expected family is the system's general font, so
  // the test holds on either kind of machine.
  const QString expectedFamily =
      QFontDatabase::hasFamily(QStringLiteral("Roboto"))
          ? QStringLiteral("Roboto")
          : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  EXPECT_EQ(theme.font(Theme::kBodyMedium).family(), expectedFamily);

  const QFont label = theme.font(TypeRole::labelLarge);
  EXPECT_EQ(label.pixelSize(), 14);
  EXPECT_EQ(label.weight(), QFont::Medium);
  EXPECT_NEAR(label.letterSpacing(), 0.1, 1.0 / 64);  // QFont keeps 1/64 px
  const QFont headline = theme.font(TypeRole::headlineSmall);
  EXPECT_EQ(headline.pixelSize(), 24);
  EXPECT_EQ(headline.weight(), QFont::Normal);
  EXPECT_EQ(theme.monospaceFont(12).pixelSize(), 12);
  // QFontInfo describes the font actually matched rather than the one requested, so a proportional
  // substitute would fail.
  EXPECT_TRUE(QFontInfo(theme.monospaceFont(12)).fixedPitch());
}

// applyTo changes the whole application; each test puts the previous look back.
class AppliedThemeTest : public ::testing::Test {
 protected:
  // The old look must be read before applyTo replaces it. The style is kept by name, because
  // QApplication deletes the style object it replaces.
  void SetUp() override {
    m_styleName = QApplication::style()->name();
    m_palette = QApplication::palette();
    m_font = QApplication::font();
    m_styleSheet = qApp->styleSheet();
    m_theme.applyTo(*qApp);
  }
  // The palette follows the style because switching the application style can reset the palette.
  void TearDown() override {
    qApp->setStyleSheet(m_styleSheet);
    QApplication::setStyle(m_styleName);
    QApplication::setPalette(m_palette);
    QApplication::setFont(m_font);
  }

  // Counts the pixels whose red, green and blue each differ from the colour by at most the
  // tolerance; alpha is ignored. A small tolerance also admits slightly blended pixels at smooth
  // edges.
  static int countPixels(const QImage& image, const QColor& color, int tolerance = 0) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        count += std::abs(pixel.red() - color.red()) <= tolerance &&
                 std::abs(pixel.green() - color.green()) <= tolerance &&
                 std::abs(pixel.blue() - color.blue()) <= tolerance;
      }
    }
    return count;
  }

  Theme m_theme = Theme::standard();
  QString m_styleName;
  QPalette m_palette;
  QFont m_font;
  QString m_styleSheet;
};

TEST_F(AppliedThemeTest, SetsPaletteFontAndStyleSheet) {
  const QPalette palette = QApplication::palette();
  // Both groups must agree, so a window keeps its colours when it loses activation.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    EXPECT_EQ(palette.color(group, QPalette::Window), m_theme.surface());
    EXPECT_EQ(palette.color(group, QPalette::Text), m_theme.onSurface());
    EXPECT_EQ(palette.color(group, QPalette::Highlight), m_theme.primary());
    EXPECT_EQ(palette.color(group, QPalette::ToolTipBase), m_theme.inverseSurface());
  }
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
    const QColor disabled = palette.color(QPalette::Disabled, role);
    // rgb() leaves the alpha out, so this compares the colour alone and the next line checks the
    // opacity.
    EXPECT_EQ(disabled.rgb(), m_theme.onSurface().rgb()) << role;
    // 0.38 × 255 = 96.9, rounded to 97.
    EXPECT_EQ(disabled.alpha(), 97) << role;  // 38 %
  }

  EXPECT_EQ(QApplication::font().pixelSize(), Theme::kBodyMedium);
  EXPECT_EQ(QApplication::font().family(), m_theme.font(Theme::kBodyMedium).family());
  EXPECT_FALSE(qApp->styleSheet().isEmpty());
  EXPECT_FALSE(qApp->styleSheet().contains(u'@')) << "a colour name was left in the sheet";
}

TEST_F(AppliedThemeTest, TextFieldIsOutlinedAndTurnsPrimaryOnFocus) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QLineEdit(&window);
  auto* field = new QLineEdit(&window);
  layout->addWidget(first);
  layout->addWidget(field);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Gives the focus to the other field, so that the one grabbed next is really idle.
  first->setFocus();
  testing::settle();

  const QImage idle = field->grab().toImage();
  EXPECT_EQ(idle.pixelColor(0, idle.height() / 2), m_theme.outline());
  // The field is empty, so no text covers its centre.
  EXPECT_EQ(idle.pixelColor(idle.width() / 2, idle.height() / 2), m_theme.surfaceContainerLowest());

  // Through the window system, as a real click: only those move the focus.
  QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
  testing::settle();
  ASSERT_TRUE(field->hasFocus());
  const QImage focused = field->grab().toImage();
  EXPECT_EQ(focused.pixelColor(0, focused.height() / 2), m_theme.primary());
  // The second column must be primary too: the focused outline is at least two pixels wide.
  EXPECT_EQ(focused.pixelColor(1, focused.height() / 2), m_theme.primary());
}

TEST_F(AppliedThemeTest, SpinBoxIsOutlinedWithArrowsThatFadeAtItsLimits) {
  QSpinBox spin;
  spin.setRange(0, 10);
  spin.setValue(5);
  spin.resize(120, spin.sizeHint().height());
  spin.show();
  const QImage middle = spin.grab().toImage();
  EXPECT_EQ(middle.pixelColor(0, middle.height() / 2), m_theme.outline());
  // At 5 in a range of 0 to 10 both arrows can step, which makes this count the baseline.
  const int arrows = countPixels(middle, m_theme.onSurfaceVariant(), 8);
  EXPECT_GT(arrows, 10);

  spin.setValue(10);  // the up arrow can no longer step
  // A relative limit avoids depending on the arrows' exact size: from a baseline of 40, fewer than
  // 30 may remain once one arrow fades.
  EXPECT_LT(countPixels(spin.grab().toImage(), m_theme.onSurfaceVariant(), 8), arrows * 3 / 4);
}

TEST_F(AppliedThemeTest, CheckBoxIsFilledWithPrimaryOnlyWhenCheckedAndEnabled) {
  QCheckBox box(QStringLiteral("Show grid"));
  box.show();
  const QImage unchecked = box.grab().toImage();
  EXPECT_EQ(countPixels(unchecked, m_theme.primary()), 0);
  EXPECT_GT(countPixels(unchecked, m_theme.onSurfaceVariant(), 8), 20);

  testing::press(&box, QPointF(9, box.height() / 2.0));
  testing::release(&box, QPointF(9, box.height() / 2.0));
  ASSERT_TRUE(box.isChecked());
  const QImage checked = box.grab().toImage();
  // A solid 13 by 13 area already has 169 pixels, so this asks for a filled box rather than a thin
  // outline.
  EXPECT_GT(countPixels(checked, m_theme.primary()), 150);
  EXPECT_GT(countPixels(checked, m_theme.onPrimary(), 8), 10);  // the check mark

  box.setEnabled(false);
  // The box is still checked here, so only its disabled state can have removed the primary colour.
  EXPECT_EQ(countPixels(box.grab().toImage(), m_theme.primary()), 0);
}

TEST_F(AppliedThemeTest, ScrollBarIsThinWithAnOutlineVariantHandle) {
  QWidget window;
  window.setAutoFillBackground(true);
  window.resize(40, 200);
  auto* bar = new QScrollBar(Qt::Vertical, &window);
  bar->setRange(0, 100);
  bar->setPageStep(10);
  bar->setGeometry(0, 0, bar->sizeHint().width(), 200);
  window.show();
  EXPECT_EQ(bar->sizeHint().width(), 10);
  // The track is see-through: the surface below shows.
  const QImage drawn = window.grab().toImage();
  // The value is 0, so the handle starts at the top. Its proportional length is about 200 × 10 /
  // 110 = 18 pixels, which puts y = 16 inside it and y = 150 well below, on the track.
  EXPECT_EQ(drawn.pixelColor(5, 16), m_theme.outlineVariant());
  EXPECT_EQ(drawn.pixelColor(5, 150), m_theme.surface());
}

TEST_F(AppliedThemeTest, MenuSitsOnTheContainerSurface) {
  QMenu menu;
  menu.addAction(QStringLiteral("Open"));
  menu.addAction(QStringLiteral("Save"));
  // popup() returns at once, whereas exec() would block in its own event loop before the grab.
  menu.popup(QPoint(0, 0));
  testing::settle();
  const QImage drawn = menu.grab().toImage();
  // Row 2 lies just inside the border, which row 0 shows, and above the first entry's text.
  EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 2), m_theme.surfaceContainer());
  EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 0), m_theme.outlineVariant());
  menu.close();
}

}  // namespace
}  // namespace mosalint
