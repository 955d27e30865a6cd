// UniformStream: a RandomNumber's sequence, drawn faster and without the
// polar method's arithmetic, for a stretch in which nothing but the stream
// draws from the generator.
//
// It takes the generator's whole state when made and hands it back with
// Return(): the generator then stands exactly where the same Random() calls
// and normal deviates would have left it, every field included. Draws are
// the integers k of the values k / 714025.0 that Random() would return.
//
// Three things make it faster than calling Random(): beside each table entry
// it keeps the table slot that entry selects once it is the output, so that
// one draw follows the last after a single load; the linear congruential
// states are computed a block ahead, each directly from the block's start
// (they do not depend on the table), so that they do not wait on each other;
// and polar points are accepted by an exact integer test, without a
// division. Allocates nothing. Expects a generator whose Seed lies in
// 0 ... 714024 once its table is built (RunningState() tells).
#pragma once

#include <cstdint>

#include "random_number.h"

class UniformStream {
public:
  explicit UniformStream(RandomNumber& rn);
  UniformStream(const UniformStream&) = delete;
  UniformStream& operator=(const UniformStream&) = delete;

  // True when rn's state is one a stream can take: a table built or to be
  // built, and a Seed a running generator can hold.
  static bool RunningState(const RandomNumber& rn) { return rn.Seed <= 714024; }

  // The next draw.
  int32_t Next();
  // The value RandomNumber::Random() returns for the same draw.
  double Random() { return Next() / 714025.0; }
  // The next n draws, into out.
  void Fill(int32_t* out, int n);
  // n accepted polar points, as Gauss() would draw them, into points: k1
  // and k2 of each (v1 = 2.0 * (k1 / 714025.0) - 1, v2 likewise). Between
  // two accepted points the rejected draws are written and overwritten, so
  // points needs room for 2 * n values only.
  void DrawPolarPoints(int32_t* points, int n);
  // The second normal deviate of the last point drawn, v1 * fac.
  double LastPointSecondDeviate() const;

  // The normal deviate waiting, as in RandomNumber: 1 while gset holds it.
  int16_t iset;
  double gset;

  // Writes the stream's state back into the generator it was made from.
  void Return();

  // The shuffle slot a table entry k selects when it becomes the output:
  // 1 + 97 * k / 714025, as RandomNumber::Random() computes it, with one
  // multiplication (exact for every k in 0 ... 714024).
  static int SlotOf(uint32_t k) { return 1 + static_cast<int>((k * uint64_t{18671025}) >> 37); }

  // Whether the polar method accepts the point of draws k1 and k2, that is
  // v1 * v1 + v2 * v2 < 1.0 with v = 2.0 * (k / 714025.0) - 1. In integers
  // this is x * x + y * y < 714025^2 for the odd x = 2 * k1 - 714025 and
  // y = 2 * k2 - 714025; a sum of two odd squares is never that odd square,
  // so the exact radius differs from 1 by at least 714025^-2 (about 2e-12),
  // far beyond the rounding of the reals (below 1e-14), and the two tests
  // agree on every pair.
  static bool InsideCircle(int32_t k1, int32_t k2) {
    const int64_t x = 2 * int64_t{k1} - 714025;
    const int64_t y = 2 * int64_t{k2} - 714025;
    return x * x + y * y < int64_t{714025} * 714025;
  }

  static constexpr int kAhead = 16;  // states computed in one block

private:
  struct Cursor {
    int32_t iy;
    int slot;
    int used;
  };

  // The next kAhead states after state, into ahead.
  void ComputeAhead(uint32_t state);
  int32_t Draw(Cursor& rCursor);

  RandomNumber& rn;
  uint32_t ahead[kAhead];  // the coming linear congruential states
  int used;                // of ahead
  int32_t iy;
  int slot;  // SlotOf(iy)
  int32_t ir[98];
  uint8_t next[98];  // SlotOf(ir[j])
  bool drawnpoint;   // a polar point was drawn, its draws in k1, k2
  int32_t k1;
  int32_t k2;
};
