// korvan-run's checkpoint reader, on the input as it stands and on the
// input sealed with its correct checksum line (so that the values behind
// the checksum are reached): it accepts or refuses with a reason, and what
// it accepts writes back as a checkpoint that reads to the same text.
#include "fuzz_support.h"
#include "run_checkpoint.h"

namespace {

void Check(const std::string& text) {
  RunCheckpoint checkpoint;
  std::string error;
  if (!ReadCheckpoint(text, checkpoint, error)) {
    fuzz::Require(!error.empty(), "a refused checkpoint says why");
    return;
  }
  fuzz::Require(checkpoint.parents.size() >= 1, "an accepted checkpoint has parents");
  for (const Chromosome& rParent : checkpoint.parents)
    fuzz::Require(rParent.len == checkpoint.clen, "every parent holds the stated genes");
  const std::string written = CheckpointText(checkpoint);
  RunCheckpoint again;
  fuzz::Require(ReadCheckpoint(written, again, error), "a written checkpoint reads back");
  fuzz::Require(CheckpointText(again) == written, "reading and writing again changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check(text);
  Check(text + CheckpointChecksumLine(text));
  return 0;
}
