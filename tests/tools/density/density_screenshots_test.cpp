// korvan-snapshot's pictures of every window at device pixel ratios 1 and 2
// (QT_SCALE_FACTOR): at 2 each window is twice as large, its flat areas are
// the 1x picture enlarged, and its text and lines carry detail finer than a
// logical pixel, which an enlarged picture cannot have.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/scaled_images.h"

namespace {

namespace fs = std::filesystem;

// The pictures korvan-snapshot wrote at the scale factor, by file name.
std::set<std::string> Snapshot(const fs::path& folder, int scaleFactor) {
  fs::create_directories(folder);
  const std::string program = KORVAN_SNAPSHOT_PATH;
  const std::string config = std::string(KORVAN_EXAMPLES_DIR) + "/default.cfg";
  const std::string command = "env -u QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM=offscreen" +
                              (" QT_SCALE_FACTOR=" + std::to_string(scaleFactor)) + " '" + program +
                              "' --config '" + config + "' --generations 40 --out '" +
                              folder.string() + "' > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
  return names;
}

QImage Load(const fs::path& file) {
  return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
}

TEST(DensityScreenshots, EveryWindowAtTwiceTheDensityIsTheSamePictureDrawnFiner) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("density_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::set<std::string> standard = Snapshot(dir / "x1", 1);
  const std::set<std::string> dense = Snapshot(dir / "x2", 2);
  ASSERT_EQ(dense, standard);

  // Each window, with the share of its strong edges (at 1x) that must come
  // out finer at 2x: most of them where the window is text and lines; the
  // weight-matrix thumbnails are blocks of whole logical pixels, so the
  // history windows gain detail only in their captions and links.
  const struct {
    const char* file;
    double fineShare;
  } windows[] = {{"panel.png", 0.5},          {"plot.png", 0.5},
                 {"network-editor.png", 0.5}, {"backprop-control.png", 0.5},
                 {"es-dialog.png", 0.5},      {"network-dialog.png", 0.5},
                 {"generations.png", 0.05},   {"family-tree.png", 0.05}};
  for (const auto& window : windows) {
    SCOPED_TRACE(window.file);
    ASSERT_TRUE(standard.count(window.file));
    const QImage low = Load(dir / "x1" / window.file);
    const QImage high = Load(dir / "x2" / window.file);
    ASSERT_FALSE(low.isNull() || high.isNull());
    EXPECT_EQ(FlatAreaMismatch(low, high, 2), std::nullopt);
    EXPECT_GT(FineEdges(high, 2), window.fineShare * CoarseEdges(low))
        << "drawn no finer than enlarged";
  }
  fs::remove_all(dir);
}

}  // namespace
