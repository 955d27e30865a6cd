// RandomNumber: the engine's single source of randomness.
//
// A linear congruential generator (M = 714025, IA = 1366, IC = 150889) whose
// output passes through a 97-entry shuffle table; normal deviates come from
// the polar (Marsaglia) method. Every object keeps its own state, so a run is
// reproducible bit for bit from its seed. Random() and Gauss() are inline and
// allocate nothing: they sit in the innermost loops of the strategy.
// Not thread-safe; one object per thread.
#pragma once

#include <cmath>
#include <cstdint>

class RandomNumber {
public:
  // A negative Seed makes the next draw rebuild the shuffle table; after that
  // it always lies in 0..714024.
  int32_t Seed;
  int16_t iset;  // 1 while a second normal deviate waits in gset
  // The polar method's intermediates are members so that each is rounded to
  // a double at the same point on every platform.
  double fac;
  double r;
  double v1;
  double v2;
  double gset;
  int32_t iy;      // output register of the shuffle
  int32_t ir[98];  // shuffle table; entries 1..97 are used

  // Seeds from the calendar clock.
  RandomNumber();
  explicit RandomNumber(int32_t seed);

  // Seeds s and -s give the same sequence; 0 keeps the current table.
  void SeedRandom(int32_t seed);
  // The running state, not the seed once given.
  int32_t GetSeed() const { return Seed; }
  // Builds the shuffle table now where the next draw would build it; the
  // sequence is the same either way.
  void PrepareTable() {
    if (Seed < 0) BuildShuffleTable();
  }

  // Uniform in [0, 1): k / 714025 for an integer k.
  double Random();
  // lb..ub-1 (upper bound first); ub == lb yields lb and still draws once.
  int Random(int ub, int lb);
  // (ub - lb) * Random() + lb; lies between the bounds in either order.
  double Random(double ub, double lb);
  // Standard normal deviate.
  double Gauss();
  // The next standard normal deviate d, returned as d * stddev + mean.
  double Gauss(double mean, double stddev);
  // A real in [0, range); bias > 1 favours small values linearly.
  double BiasRandom(int range, double bias);
  // The draws of the polar method without its arithmetic: uniform pairs
  // until one lies inside the unit circle, left in v1, v2 and r. Gauss()
  // takes its points here; a caller that only needs to keep the sequence
  // (and leaves PolarFactor for later) calls it directly.
  void DrawPolarPoint();
  // fac and gset of the point in v1, v2 and r, as Gauss() leaves them.
  void FinishPolarPoint();

private:
  void BuildShuffleTable();
};

// Writes an arrangement of 0..len-1 into seq, using temp (len entries) as
// scratch. The draw excludes the end of the shrinking pool, so seq[len-1] is
// always what is left in temp[0].
void RandomSequence(int* temp, int* seq, int len, RandomNumber& rn);

// The factor that turns an accepted polar point of squared radius r into two
// normal deviates, v2 * fac and then v1 * fac. The product with -2.0 comes
// before the division, as the sequence of every run depends on it.
inline double PolarFactor(double r) { return std::sqrt(std::log(r) * -2.0 / r); }

inline double RandomNumber::Random() {
  if (Seed < 0) BuildShuffleTable();
  // The shuffle index 1 + 97 * iy / 714025 in integers: iy lies in
  // 0..714024, where the real quotient is never within rounding error of an
  // integer, so this equals truncating the real one, without a division on
  // the chain from one draw to the next.
  const int j = 1 + 97 * iy / 714025;
  iy = ir[j];
  Seed = (1366 * Seed + 150889) % 714025;
  ir[j] = Seed;
  return iy / 714025.0;
}

inline int RandomNumber::Random(int ub, int lb) {
  const int16_t span = static_cast<int16_t>(ub - lb);
  return lb + static_cast<int>(std::floor(Random() * span));
}

inline double RandomNumber::Random(double ub, double lb) {
  return (ub - lb) * Random() + lb;
}

inline double RandomNumber::Gauss() {
  if (iset == 1) {
    iset = 0;
    return gset;
  }
  DrawPolarPoint();
  FinishPolarPoint();
  iset = 1;
  return v2 * fac;
}

inline void RandomNumber::DrawPolarPoint() {
  do {
    v1 = 2.0 * Random() - 1;
    v2 = 2.0 * Random() - 1;
    r = v1 * v1 + v2 * v2;
  } while (!(r < 1.0));
}

inline void RandomNumber::FinishPolarPoint() {
  fac = PolarFactor(r);
  gset = v1 * fac;
}

inline double RandomNumber::Gauss(double mean, double stddev) {
  return Gauss() * stddev + mean;
}
