#include "uniform_stream.h"

#include <array>

namespace {

constexpr uint32_t kM = 714025;
constexpr uint32_t kIA = 1366;
constexpr uint32_t kIC = 150889;

// State n + i of the linear congruential step is (a[i] * s + c[i]) % kM for
// state s at n: a[i] = kIA^i and c[i] the image of 0 after i steps.
struct JumpAhead {
  std::array<uint64_t, UniformStream::kAhead + 1> a{};
  std::array<uint64_t, UniformStream::kAhead + 1> c{};
  constexpr JumpAhead() {
    a[0] = 1;
    c[0] = 0;
    for (int i = 1; i <= UniformStream::kAhead; ++i) {
      a[i] = a[i - 1] * kIA % kM;
      c[i] = (c[i - 1] * kIA + kIC) % kM;
    }
  }
};
constexpr JumpAhead kJump;

double PolarCoordinate(int32_t k) { return 2.0 * (k / 714025.0) - 1; }

}  // namespace

UniformStream::UniformStream(RandomNumber& rn)
    : iset(rn.iset), gset(rn.gset), rn(rn), drawnpoint(false), k1(0), k2(0) {
  rn.PrepareTable();
  ComputeAhead(static_cast<uint32_t>(rn.Seed));
  iy = rn.iy;
  slot = SlotOf(static_cast<uint32_t>(iy));
  ir[0] = rn.ir[0];
  next[0] = 0;
  for (int j = 1; j <= 97; ++j) {
    ir[j] = rn.ir[j];
    next[j] = static_cast<uint8_t>(SlotOf(static_cast<uint32_t>(ir[j])));
  }
}

void UniformStream::ComputeAhead(uint32_t state) {
  for (int i = 0; i < kAhead; ++i)
    ahead[i] = static_cast<uint32_t>((kJump.a[i + 1] * state + kJump.c[i + 1]) % kM);
  used = 0;
}

int32_t UniformStream::Next() {
  int32_t k;
  Fill(&k, 1);
  return k;
}

// The loops keep the running state in a local cursor: the tables and the
// output are written through pointers, which would otherwise make the
// compiler reload the state from memory on every draw.
inline int32_t UniformStream::Draw(Cursor& rCursor) {
  if (rCursor.used == kAhead) {
    ComputeAhead(ahead[kAhead - 1]);
    rCursor.used = 0;
  }
  const uint32_t state = ahead[rCursor.used++];
  const int j = rCursor.slot;
  const int32_t k = ir[j];
  rCursor.slot = next[j];
  ir[j] = static_cast<int32_t>(state);
  next[j] = static_cast<uint8_t>(SlotOf(state));
  rCursor.iy = k;
  return k;
}

void UniformStream::Fill(int32_t* out, int n) {
  Cursor cursor{iy, slot, used};
  for (int i = 0; i < n; ++i) out[i] = Draw(cursor);
  iy = cursor.iy;
  slot = cursor.slot;
  used = cursor.used;
}

void UniformStream::DrawPolarPoints(int32_t* points, int n) {
  Cursor cursor{iy, slot, used};
  int32_t* point = points;
  int32_t* const end = points + 2 * n;
  // A rejected pair is overwritten by the next one; leaving the rejection
  // out of the control flow keeps the draws from waiting on the test.
  while (point < end) {
    point[0] = Draw(cursor);
    point[1] = Draw(cursor);
    point += InsideCircle(point[0], point[1]) ? 2 : 0;
  }
  iy = cursor.iy;
  slot = cursor.slot;
  used = cursor.used;
  if (n > 0) {
    drawnpoint = true;
    k1 = end[-2];
    k2 = end[-1];
  }
}

double UniformStream::LastPointSecondDeviate() const {
  const double v1 = PolarCoordinate(k1);
  const double v2 = PolarCoordinate(k2);
  return v1 * PolarFactor(v1 * v1 + v2 * v2);
}

void UniformStream::Return() {
  // The generator's state is the last one handed out; before any draw it is
  // still the generator's own.
  if (used > 0) rn.Seed = static_cast<int32_t>(ahead[used - 1]);
  rn.iy = iy;
  for (int j = 1; j <= 97; ++j) rn.ir[j] = ir[j];
  if (drawnpoint) {
    rn.v1 = PolarCoordinate(k1);
    rn.v2 = PolarCoordinate(k2);
    rn.r = rn.v1 * rn.v1 + rn.v2 * rn.v2;
    rn.FinishPolarPoint();
  } else {
    rn.gset = gset;
  }
  rn.iset = iset;
}
