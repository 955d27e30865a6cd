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

// The smallest client area that shows every child of the layout whole, with
// the layout's margin right of and below the outermost ones.
PanelButtonSize PanelMinClientSize(const PanelLayout& l);

// The width of the problem text's box: the layout's 300 pixels, widened to
// a longer text's width as far as the free room right of it allows (up to
// the margin before the client area's right edge), and never narrower.
int ProblemTextWidth(int iTextWidth, int iLeft, int iClientWidth);
