/*
 * Turns a logical font into a QFont with its metrics, using font files from a fixed folder.
 * MapFont looks in its cache, picks the family by face name, settles the pixel size and stores the
 * result. A family's files are registered when it is first asked for, so the Qt application object
 * must exist by then.
 */
#include "font_map.h"
#include "text_codec.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/liberation/";

// Registers the four styles of one family and returns the family name.
QString LoadFamily(const char* stem, const char* fallback) {
  QString family;
  for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"}) {
    QString path = QString("%1%2-%3.ttf").arg(kFontDir, stem, style);
    int id = QFontDatabase::addApplicationFont(path);
    // A missing style is reported and skipped. The family name comes from the last style that
    // loads, and the fallback serves only when none does.
    if (id < 0) {
      std::fprintf(stderr, "Font file %s is missing; run scripts/install-deps.\n",
                   FromQt(path).c_str());
      continue;
    }
    QStringList names = QFontDatabase::applicationFontFamilies(id);
    if (!names.isEmpty()) family = names.front();
  }
  return family.isEmpty() ? QString(fallback) : family;
}

const QString& SansFamily() {
  static const QString family = LoadFamily("LiberationSans", "Sans Serif");
  return family;
}

const QString& SerifFamily() {
  static const QString family = LoadFamily("LiberationSerif", "Serif");
  return family;
}

const QString& NarrowFamily() {
  static const QString family = LoadFamily("LiberationSansNarrow", "Sans Serif");
  return family;
}

const QString& FamilyFor(const std::string& face) {
  if (face == "Times New Roman" || face == "Times" || face == "Tms Rmn") return SerifFamily();
  if (face == "Arial Narrow") return NarrowFamily();
  return SansFamily();
}

QFont MakeFont(const QString& family, int pixelSize, bool bold, const TFont& logical) {
  QFont f(family);
  f.setPixelSize(pixelSize);
  f.setWeight(bold ? QFont::Bold : QFont::Normal);
  f.setItalic(logical.IsItalic());
  f.setUnderline(logical.IsUnderline());
  f.setStrikeOut(logical.IsStrikeout());
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
  return f;
}

}  // namespace

const TMappedFont& MapFont(const TFont& font) {
  using Key = std::tuple<std::string, int, int, bool, bool, bool>;
  // Entries are never removed and each font sits in its own allocation, so the references handed
  // out stay valid as the map grows.
  static std::map<Key, std::unique_ptr<TMappedFont>> cache;
  Key key{font.GetFaceName(), font.GetHeight(),   font.GetWeight(),
          font.IsItalic(),    font.IsUnderline(), font.IsStrikeout()};
  auto it = cache.find(key);
  if (it != cache.end()) return *it->second;

  const QString& family = FamilyFor(font.GetFaceName());
  bool bold = font.GetWeight() >= 600;
  // Height 0 is treated as a request for a 16-pixel cell, so it goes through the fitting loop
  // below.
  int height = font.GetHeight() == 0 ? 16 : font.GetHeight();

  // A positive height asks for a character cell of that many pixels: take the
  // largest em size whose cell fits. A negative height is the em size itself.
  int pixelSize = height < 0 ? -height : height;
  if (height > 0) {
    while (pixelSize > 1 && QFontMetrics(MakeFont(family, pixelSize, bold, font)).height() > height)
      --pixelSize;
  }
  QFont qfont = MakeFont(family, pixelSize, bold, font);
  QFontMetrics metrics(qfont);
  // A positive height is reported as asked, even if the fitted font is smaller: a request for 16
  // that ends with a font 15 pixels high still reports 16.
  int cell = height > 0 ? height : metrics.height();
  auto mapped = std::make_unique<TMappedFont>(TMappedFont{qfont, metrics, metrics.ascent(), cell});
  return *cache.emplace(key, std::move(mapped)).first->second;
}
