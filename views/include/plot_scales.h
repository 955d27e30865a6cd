// The scales of one paint of the fitness plot: which records its curves
// show and where their points go, and the marks of both axes, for the axes
// the user chose, from the indexed statistics and the graph rectangle.
#pragma once

#include <vector>

#include "fitness_axis.h"
#include "generation_axis.h"
#include "plot_geometry.h"
#include "score_curves.h"

struct PlotScales {
  TRect graph;  // the graph rectangle the rest is placed in
  CurveMapping mapping;
  std::vector<GenerationMark> generationMarks;
  std::vector<FitnessMark> fitnessMarks;  // bottom first
};

// The graph rectangle is PlotGraphRect's, its left edge moved right where a
// fitness label (1e-100) would otherwise run past the window's left edge.
// With the linear generation axis every record is shown by its position and
// the marks follow the last record's generation number; the other axes show
// records by generation number, a window only its newest generations. The
// fitted and logarithmic fitness axes span the values of the records shown.
PlotScales LayOutPlotScales(const ScoreCurves& curves, const GenerationAxis& generationAxis,
                            FitnessAxis fitnessAxis, const TRect& client, const LabelWidth& labelWidth);
