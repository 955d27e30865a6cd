#include "plot_scales.h"

#include <limits>

PlotScales LayOutPlotScales(const ScoreCurves& curves, const GenerationAxis& generationAxis,
                            FitnessAxis fitnessAxis, const TRect& graph, const LabelWidth& labelWidth) {
  PlotScales scales;
  const GenerationScore* pLast = curves.Last();
  const int32_t iLastGeneration = pLast != nullptr ? pLast->iGeneration : 0;
  if (generationAxis.kind == GenerationAxisKind::LINEAR) {
    scales.generationMarks = GenerationMarks(graph, iLastGeneration, labelWidth);
  } else {
    const GenerationSpan span = ShownGenerations(generationAxis, iLastGeneration);
    scales.mapping.bByGeneration = true;
    scales.mapping.span = span;
    scales.mapping.first = curves.FirstAfter(GenerationsBefore(generationAxis, span));
    scales.generationMarks = SpanMarks(span, graph, labelWidth);
  }
  // Without records shown, the axes span what the unit axis spans.
  ShownValues values{0.0, 1.0, std::numeric_limits<double>::infinity()};
  const std::size_t n = static_cast<std::size_t>(curves.Count());
  if (scales.mapping.first < n) values = curves.Values(scales.mapping.first, n - 1);
  FitnessScale fitness = LayOutFitnessAxis(fitnessAxis, values, graph);
  scales.mapping.fitness = fitness.span;
  scales.fitnessMarks = std::move(fitness.marks);
  return scales;
}
