#include "random_number.h"

#include <cmath>
#include <ctime>

namespace {

constexpr int32_t kM = 714025;
constexpr int32_t kIA = 1366;
constexpr int32_t kIC = 150889;

// Seeds from the clock are negated so that the first draw builds the table.
int32_t ClockSeed() {
  const auto now = static_cast<int32_t>(std::time(nullptr));
  return now > 0 ? -now : now;
}

}  // namespace

RandomNumber::RandomNumber()
    : Seed(ClockSeed()), iset(0), fac(0.0), r(0.0), v1(0.0), v2(0.0), gset(0.0), iy(0), ir{} {}

RandomNumber::RandomNumber(int32_t seed)
    : Seed(0), iset(0), fac(0.0), r(0.0), v1(0.0), v2(0.0), gset(0.0), iy(0), ir{} {
  SeedRandom(seed);
}

void RandomNumber::SeedRandom(int32_t seed) {
  Seed = seed > 0 ? -seed : seed;
  iset = 0;
}

void RandomNumber::BuildShuffleTable() {
  // IC - Seed is formed with 32-bit wrap-around: only seeds beyond
  // 2147332758 in magnitude reach it, and they behave as on a 32-bit long.
  const auto difference =
      static_cast<int32_t>(static_cast<uint32_t>(kIC) - static_cast<uint32_t>(Seed));
  Seed = difference % kM;
  if (Seed < 0) Seed = -Seed;
  for (int j = 1; j <= 97; ++j) {
    Seed = (kIA * Seed + kIC) % kM;
    ir[j] = Seed;
  }
  Seed = (kIA * Seed + kIC) % kM;
  iy = Seed;
}

double RandomNumber::BiasRandom(int range, double bias) {
  if (bias <= 1) return Random() * range;
  const double u = Random();
  return range * (bias - std::sqrt(bias * bias - (bias - 1) * 4.0 * u)) / 2.0 / (bias - 1);
}

void RandomSequence(int* temp, int* seq, int len, RandomNumber& rn) {
  for (int i = 0; i < len; ++i) temp[i] = i;
  int rem = len - 1;
  for (int i = 0; i < len; ++i) {
    const int next = rn.Random(rem, 0);
    seq[i] = temp[next];
    temp[next] = temp[rem];
    --rem;
  }
}
