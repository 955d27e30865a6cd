#include "plot_scales.h"

#include <algorithm>
#include <limits>

namespace {

// Room between a fitness label and the window's left edge.
constexpr int kLabelMargin = 2;

}  // namespace

PlotScales LayOutPlotScales(const ScoreCurves& curves, const GenerationAxis& generationAxis,
                            FitnessAxis fitnessAxis, const TRect& client, const LabelWidth& labelWidth) {
  PlotScales scales;
  scales.graph = PlotGraphRect(client);
  // 1. The records shown.
  const GenerationScore* pLast = curves.Last();
  const int64_t iLastGeneration = pLast != nullptr ? pLast->iGeneration : 0;
  GenerationSpan span;
  if (generationAxis.kind != GenerationAxisKind::LINEAR) {
    span = ShownGenerations(generationAxis, iLastGeneration);
    scales.mapping.bByGeneration = true;
    scales.mapping.span = span;
    scales.mapping.first = curves.FirstAfter(GenerationsBefore(generationAxis, span));
  }
  // 2. The fitness axis over their values (without any, over what the unit
  //    axis spans); its marks depend on the graph's height alone.
  ShownValues values{0.0, 1.0, std::numeric_limits<double>::infinity()};
  const std::size_t n = static_cast<std::size_t>(curves.Count());
  if (scales.mapping.first < n) values = curves.Values(scales.mapping.first, n - 1);
  FitnessScale fitness = LayOutFitnessAxis(fitnessAxis, values, scales.graph);
  scales.mapping.fitness = fitness.span;
  scales.fitnessMarks = std::move(fitness.marks);
  // 3. Room for the widest fitness label, which ends 8 pixels left of the
  //    axis.
  int iWidest = 0;
  for (const FitnessMark& mark : scales.fitnessMarks) iWidest = std::max(iWidest, labelWidth(mark.label));
  scales.graph.left = std::max(scales.graph.left, client.left + kLabelMargin + iWidest + 8);
  // 4. The generation marks across the graph's width.
  if (generationAxis.kind == GenerationAxisKind::LINEAR)
    scales.generationMarks = GenerationMarks(scales.graph, iLastGeneration, labelWidth);
  else
    scales.generationMarks = SpanMarks(span, scales.graph, labelWidth);
  return scales;
}
