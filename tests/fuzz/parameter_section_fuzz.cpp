// The parameter section: an accepted descriptor has every array of nparams
// entries (read back here for the sanitizers) and intmax = 2^nbits.
#include <cmath>
#include <cstdint>
#include <sstream>

#include "fuzz_support.h"
#include "parameter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto input = fuzz::InputStream(data, size);
  std::ostringstream diag;
  ParamInfo info;
  if (!ReadParameterSection(input, info, diag)) {
    fuzz::Require(!diag.str().empty(), "an abandoned parameter section says why");
    return 0;
  }
  fuzz::Require(info.pinfo != nullptr && info.pinfo->nparams >= 0, "an accepted section has a record");
  double dSum = 0.0;
  for (int i = 0; i < info.GetNParams(); ++i) {
    dSum += info.GetLower(i) + info.GetUpper(i) + info.GetNBits(i);
    // 2^nbits kept to its low 16 bits: zero from 16 bits on and for
    // negative bit counts.
    const int iBits = info.GetNBits(i);
    const int16_t iExpected = (iBits >= 0 && iBits < 16) ? static_cast<int16_t>(1 << iBits) : 0;
    fuzz::Require(info.GetIMax(i) == iExpected, "intmax follows nbits");
  }
  std::ostringstream written;
  written << info;
  fuzz::Require(!written.str().empty() || std::isnan(dSum), "an accepted section writes back");
  return 0;
}
