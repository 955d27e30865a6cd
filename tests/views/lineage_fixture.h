// Saved-generation lists built by hand for the lineage windows: each
// survivor's lineage and weights are chosen by the test, on a network of
// layer sizes 2, 3, 1 (nine weights; thumbnails 22 x 16 at 4 pixels per
// square).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "es_window.h"
#include "gui_test_support.h"
#include "heredity_window.h"
#include "history_lists.h"
#include "network.h"

inline Network LineageNetwork() {
  Network nn;
  nn.SetNumLayers(3);
  const int sizes[] = {2, 3, 1};
  for (int l = 0; l < 3; l++) {
    nn.SetLayerSize(l, sizes[l]);
    nn.SetActivation(l, ACTIVATION_SIGMOID);
  }
  nn.AllocWeights();
  return nn;
}

// One survivor: its weight parents and the value of all its weights.
struct SurvivorLineage {
  int iParent1 = -1;
  int iParent2 = -1;
  double dWeight = 0.5;
};

// A list of saved generations, freed with the fixture.
class SavedList {
 public:
  SavedList() = default;
  SavedList(const SavedList&) = delete;
  ~SavedList() {
    while (mpHead != nullptr) {
      TGeneration* pNext = mpHead->pNext;
      DeleteGenerationRecord(mpHead);
      mpHead = pNext;
    }
  }

  // Appends a record of generation iGeneration; survivor n gets index n.
  TGeneration* Add(int iGeneration, const std::vector<SurvivorLineage>& survivors) {
    auto* pRecord = new TGeneration{new Chromosome[survivors.size()], nullptr,
                                    static_cast<int16_t>(survivors.size()), 0, nullptr};
    for (std::size_t n = 0; n < survivors.size(); n++) {
      Chromosome& c = pRecord->pSurvivors[n];
      c.InitChromosome(18);
      for (int k = 0; k < 18; k++) c.SetGene(k, survivors[n].dWeight);
      c.miGeneration = iGeneration;
      c.miIndex = static_cast<int16_t>(n);
      c.miWeightParent1 = static_cast<int16_t>(survivors[n].iParent1);
      c.miWeightParent2 = static_cast<int16_t>(survivors[n].iParent2);
      c.miSigmaParent1 = -1;
      c.miSigmaParent2 = -1;
    }
    if (mpTail == nullptr)
      mpHead = pRecord;
    else
      mpTail->pNext = pRecord;
    mpTail = pRecord;
    return pRecord;
  }

  // Generations 0 ... iLast, iWidth survivors each; survivor n of every
  // generation after 0 has weight parents n and (n + 1) % iWidth.
  void AddFullLineage(int iLast, int iWidth) {
    for (int g = 0; g <= iLast; g++) {
      std::vector<SurvivorLineage> row(iWidth);
      for (int n = 0; n < iWidth; n++)
        if (g > 0) row[n] = {n, (n + 1) % iWidth, 0.1 * n - 0.3};
      Add(g, row);
    }
  }

  TGeneration* Head() const { return mpHead; }
  Chromosome& At(int iRecord, int n) const {
    TGeneration* p = mpHead;
    for (int i = 0; i < iRecord; i++) p = p->pNext;
    return p->pSurvivors[n];
  }

 private:
  TGeneration* mpHead = nullptr;
  TGeneration* mpTail = nullptr;
};

inline const TColor kBackground(0, 0, 96);
inline const TColor kWhite(255, 255, 255);
inline const TColor kGreen(0, 255, 0);
inline const TColor kYellow(255, 255, 0);

// How many pixels of the window's client area have this colour.
inline int CountPixels(const TWindow& window, TColor color) {
  const QImage& image = SurfaceImage(window);
  int iCount = 0;
  for (int y = 0; y < image.height(); y++)
    for (int x = 0; x < image.width(); x++)
      if (SurfacePixel(window, x, y) == color) iCount++;
  return iCount;
}

// The colours of a frame's four edges, each the same all along, or a
// mixture reported as black.
inline TColor FrameColor(const TWindow& window, const TRect& r) {
  const TColor first = SurfacePixel(window, r.left, r.top);
  for (int x = r.left; x < r.right; x++)
    if (SurfacePixel(window, x, r.top) != first || SurfacePixel(window, x, r.bottom - 1) != first)
      return TColor(0, 0, 0);
  for (int y = r.top; y < r.bottom; y++)
    if (SurfacePixel(window, r.left, y) != first || SurfacePixel(window, r.right - 1, y) != first)
      return TColor(0, 0, 0);
  return first;
}

// Resizes a created top-level window so that its client area is cw x ch,
// and runs the repaint that follows.
inline void SetClientSize(TWindow& window, int cw, int ch) {
  const TRect client = window.GetClientRect();
  window.MoveWindow(window.Attr.X, window.Attr.Y, window.Attr.W + cw - client.Width(),
                    window.Attr.H + ch - client.Height(), true);
  ProcessEvents();
  UpdateAll(window);
}
