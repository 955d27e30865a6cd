// TFamilyTreeWindow: the weight ancestry of one chromosome as a two-way
// branching tree of thumbnails: the chromosome at the bottom centre, its two
// weight parents in the layer above, their parents above those, until the
// window's top is passed. Each layer shrinks its squares until the layer's
// possible nodes fit across the window. A chromosome with one weight parent
// is stood in for by that parent (and so on up), so the tree shows only
// two-parent crossings and generation 0. No mouse interaction of its own.
//
// The layout (TFamilyTreeLayout) does bounded work: chromosomes are found by
// generation through an index, and a branch whose span is under 4 pixels,
// whose ancestors therefore all stand on one vertical line of content-free
// frames, is drawn from its height alone instead of walking its 2^depth
// ancestors. The pixels are those of walking every node of every layer.
//
// A chromosome that leaves the saved history (the run dropped its
// generation to stay within its memory budget, or was reset) has no tree
// to draw: the window then says so in its client area and its caption.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "generation_rows.h"
#include "heredity_window.h"

// Writes "Family Tree - " and the chromosome's name (G12N3) into pTitle, a
// buffer of 200 characters.
void GetFamilyTreeTitle(char* pTitle, const Chromosome* pChromosome);

// Why a family tree has nothing to draw.
enum class TTreeGone : uint8_t { NOT_GONE, TRIMMED, RESET };

// The lines that say why the tree of the chromosome named pName (G12N3) is
// empty, and the caption that goes with them.
std::vector<std::string> GoneTreeText(const char* pName, TTreeGone gone);
std::string GoneTreeCaption(const char* pName);

// Where lines of these extents go, one under the other, each centred
// across the client area and together centred from top to bottom.
std::vector<TPoint> CentredTextLines(const TRect& rClient, const std::vector<TSize>& extents);

// One thing a family-tree paint draws, in drawing order.
struct TTreeItem {
  bool bLine;
  int32_t x;   // a node's centre, or a line's start
  int32_t y;   // a node's top, or a line's start
  int32_t x2;  // a line's end (not drawn)
  int32_t y2;
  int32_t iPixelsPerSquare;  // a node's magnification
  const Chromosome* pChromosome;
};

class TFamilyTreeLayout {
 public:
  // Lays out the tree of pRoot in rDraw. rMatrix starts at its current
  // magnification, shrinks layer by layer and is left at 4 pixels per square.
  void LayOut(const Chromosome* pRoot, const TRect& rDraw, TMatrixView& rMatrix, const TGenerationRows& rRows);

  std::vector<TTreeItem> mItems;
  // The oldest generation the layout looked up; a trim of younger records
  // changes the picture.
  int64_t miOldestGeneration = INT64_MAX;

 private:
  // Height of a chromosome's resolved ancestry, capped, and whether a node
  // at that height has a parent in the list (then a line leaves it).
  struct THeight {
    int32_t iHeight;
    bool bLineAtTop;
  };

  const Chromosome* Find(int64_t iGeneration, int32_t iIndex);
  // The chromosome that stands in a slot: c itself, or its nearest weight
  // ancestor with two weight parents (or of generation 0); null when that
  // chain ends at a missing parent.
  const Chromosome* Resolve(const Chromosome* c);
  THeight Height(const Chromosome* c, int32_t iCap);
  void Walk(const Chromosome* c, int32_t x, int32_t y, int32_t iWidth, int32_t iDrawDepth, int32_t iCurDepth);

  const TGenerationRows* mpRows = nullptr;
  int32_t miLayerPixels = 0;
  std::unordered_map<const Chromosome*, const Chromosome*> mResolved;
  struct TKeyHash {
    std::size_t operator()(const std::pair<const Chromosome*, int32_t>& k) const {
      return std::hash<const void*>()(k.first) ^ (static_cast<std::size_t>(k.second) * 0x9E3779B97F4A7C15ull);
    }
  };
  std::unordered_map<std::pair<const Chromosome*, int32_t>, THeight, TKeyHash> mHeights;
};

class TFamilyTreeWindow : public THeredityWindow {
 public:
  // The smallest client area of an empty tree, which its text fits.
  static constexpr int kMinClientWidth = 230;
  static constexpr int kMinClientHeight = 90;

  TFamilyTreeWindow(TWindow* pParent, const char* pTitle, TGeneration* pGenerationList, Chromosome* pSelectedNetwork,
                    Network* pNetwork, double dMaxWeight, Parameter* pParam, EvolutionRun* pRun = nullptr);

  void Paint(TDC& dc, bool erase, TRect& rect) override;
  // Lays out and draws all layers; returns 0.
  int DrawTree(TDC& dc, TRect& DrawRect);
  // The first saved survivor of that generation and index, or null.
  Chromosome* FindNetwork(int64_t iGeneration, int32_t iIndex);
  void EvSize(unsigned sizeType, TSize& size);

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  // Null once its record was deleted; the window then says why instead.
  Chromosome* mpSelectedNetwork;
  TTreeGone mGone = TTreeGone::NOT_GONE;

 protected:
  void HistorySynced(const TRowsChange& change) override;
  void RefreshFromIdle() override;

 private:
  // Writes why the tree is empty, centred in the client area.
  void DrawGoneText(TDC& dc);

  int64_t miSelectedGeneration;
  int32_t miSelectedIndex;
  char mpSelectedName[64];
  bool mbGoneUnpainted = false;  // the tree went since the last paint
  TFamilyTreeLayout mLayout;
};
