// The fitness plot's choices for its generation axis, and where the
// logarithmic axis and the window on the newest generations put records and
// marks, from the data and the graph rectangle alone.
//
// The linear axis is the plot's own (plot_geometry.h): marks by generation
// number, curve points by position in the list. The other two place a
// record, and a mark, by its generation number: the logarithmic axis from
// generation 1 at the left edge to the last generation (at least 10) at the
// right, with marks at powers of ten; the window from the last generation
// less N to the last, with marks at multiples of 1, 2, 5 times a power of
// ten. Marks are at least 40 pixels apart and their labels never touch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "plot_geometry.h"

enum class GenerationAxisKind : uint8_t { LINEAR, LOGARITHMIC, LAST };

struct GenerationAxis {
  GenerationAxisKind kind = GenerationAxisKind::LINEAR;
  int32_t iWindow = 0;  // LAST: how many of the newest generations are shown (at least 1)
  friend bool operator==(const GenerationAxis&, const GenerationAxis&) = default;
};

// The choice as the settings keep it: "linear", "log" or "last" and the
// window ("last1000"); anything else reads as the linear axis.
std::string GenerationAxisSetting(const GenerationAxis& axis);
GenerationAxis ParseGenerationAxisSetting(const std::string& text);

// The generations a logarithmic or window axis spans: dFrom at the graph's
// left edge, dTo at its right (dTo > dFrom). On a logarithmic span both are
// the logarithms (base 10) of the generations.
struct GenerationSpan {
  bool bLog = false;
  double dFrom = 0.0;
  double dTo = 1.0;
  friend bool operator==(const GenerationSpan&, const GenerationSpan&) = default;
};

// The span of a LOGARITHMIC or LAST axis for a list whose last record has
// that generation.
GenerationSpan ShownGenerations(const GenerationAxis& axis, int64_t iLastGeneration);

// The generation before the first one a window shows: records of this
// generation and older are left out. Below 0 for axes that show every record.
int64_t GenerationsBefore(const GenerationAxis& axis, const GenerationSpan& span);

// x of a generation over rect: left for the span's start, right for its end,
// truncated; generations outside the span (below 1 on a logarithmic one) on
// the nearer edge.
int GenerationX(const GenerationSpan& span, int64_t llGeneration, const TRect& rect);

// The marks of a span over the graph, left to right. None without width.
std::vector<GenerationMark> SpanMarks(const GenerationSpan& span, const TRect& graph,
                                      const LabelWidth& labelWidth);
