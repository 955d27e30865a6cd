// The ES section: any input ends the reader; a read that succeeds echoes.
#include <sstream>

#include "es_workspace.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto input = fuzz::InputStream(data, size);
  std::ostringstream diag;
  ESParams params;
  if (ReadESSection(input, params, diag)) {
    std::ostringstream echo;
    echo << params;
    fuzz::Require(!echo.str().empty(), "an accepted ES section echoes");
  } else {
    fuzz::Require(!diag.str().empty(), "an abandoned ES section says why");
  }
  return 0;
}
