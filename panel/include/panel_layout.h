// Where the control panel places its sixteen children: three rows of
// buttons with the texts they name, and the mutation line at the bottom.
// Positions follow from the measured sizes of the five buttons that are
// sized to their captions, and two label widths from the longest texts those
// labels can show; everything is in client pixels.
#pragma once

struct PanelRect {
  int x, y, w, h;
};

// Width and height of a button sized to its caption.
struct PanelButtonSize {
  int w, h;
};

// Widths of the longest texts the generation number and the strategy text
// can show; those two labels are widened to hold them.
struct PanelTextWidths {
  int generationNum, esText;
};

struct PanelLayout {
  PanelRect es, network, problem, run, pause, reset, plot, generation, best;
  PanelRect generationNum, esText, networkText, bestScore, problemText;
  PanelRect mutationLabel, mutationSlider;
};

PanelLayout ComputePanelLayout(PanelButtonSize es, PanelButtonSize network, PanelButtonSize problem,
                               PanelButtonSize generation, PanelButtonSize best, PanelTextWidths longest);
