/*
 * Reads the two configuration sections that begin and end with '#' words, checks them, and turns
 * the second into a sized workspace; it also prints both settings objects. The readers work one
 * word ahead: each branch consumes its own value, then the next key is fetched, until the closing
 * '#' word has been consumed. Entries go straight into the target object, and the workspace's
 * buffers are built only after the sizes have passed their checks. A failed read can therefore
 * leave new settings beside old buffers, so the workspace must be read or sized again before use.
 */
#include "es_workspace.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <string>

#include "text_input.h"

namespace {

// Kept as long long because values are compared with these limits before they are narrowed to 32
// bits.
constexpr long long kMin32 = std::numeric_limits<int32_t>::min();
constexpr long long kMax32 = std::numeric_limits<int32_t>::max();

// The '#' and the letter must stand in one word: "#ES" and "#es" both pass for 'E', while "# ES"
// does not, as its first word is only "#". Letters after the second character are ignored.
bool IsSectionHeader(const std::string& word, char upper) {
  return word.size() >= 2 && word[0] == '#' && text_input::StartsWith(word.substr(1), upper);
}

}  // namespace

ESWorkspace::~ESWorkspace() { delete[] tmpsigma; }

// nsigma must be set before the call, because tmpsigma is sized from it. Seed 0 means no
// reseeding, so the generator continues its sequence. Both parents and the child come out with
// Clen zeroed genes.
void ESWorkspace::InitWorkspace(int32_t seed, int Clen) {
  clen = static_cast<int16_t>(Clen);
  if (seed != 0) rn.SeedRandom(seed);
  parent[0].InitChromosome(Clen);
  parent[1].InitChromosome(Clen);
  child.InitChromosome(Clen);
  delete[] tmpsigma;
  tmpsigma = new double[nsigma > 0 ? nsigma : 0]();
}

// One object variable and one step size per variable, plus one angle for each pair: 10 variables
// need 20 genes, or 20 + 45 = 65 with angles. Computing in long long lets SetNumVars test any int
// without overflow.
long long ESWorkspace::LengthForVars(long long llVars) const {
  return 2 * llVars + (usealpha ? llVars * (llVars - 1) / 2 : 0);
}

// usealpha must already have its final value, as it decides the length. A refused count leaves the
// workspace unchanged; an accepted one replaces the chromosomes but keeps the random sequence.
bool ESWorkspace::SetNumVars(int iVars, std::ostream& diag) {
  const long long length = LengthForVars(iVars);
  if (iVars < 0 || length > kMaxCount) {
    diag << "Workspace: " << iVars << " variables with one step size each"
              << (usealpha ? " and their rotation angles" : "")
              << " do not fit in a chromosome of at most " << kMaxCount << " genes" << std::endl;
    return false;
  }
  nvars = static_cast<int16_t>(iVars);
  nsigma = static_cast<int16_t>(iVars);
  nalpha = static_cast<int16_t>(length - 2 * iVars);
  InitWorkspace(0, static_cast<int>(length));
  return true;
}

bool ReadESSection(std::istream& stream, ESParams& params, std::ostream& diag) {
  text_input::SectionReader in(stream, diag, "ES");
  std::string word;

  // 1. The header: '#' then 'E' or 'e'.
  if (!text_input::ReadWord(stream, word) || !IsSectionHeader(word, 'E')) {
    diag << "Error in configuration file --" << " see documentation for correct format"
         << std::endl;
    return false;
  }

  // 2. Four keyed values in any order.
  if (!in.Word(word)) return false;
  // Exactly four entries are taken, whichever keys they have. A repeated key uses up one of the
  // four, its last value stands, and the setting left out keeps its former value.
  for (int entry = 0; entry < 4; ++entry) {
    long long value = 0;
    if (text_input::StartsWith(word, 'C')) {
      if (!in.Real(params.cutoff)) return false;
    } else if (text_input::StartsWith(word, 'E')) {
      if (!in.Integer(value, kMinCount, kMaxCount, "Experiments")) return false;
      params.experiments = static_cast<int16_t>(value);
    } else if (text_input::StartsWith(word, 'M')) {
      if (!in.Integer(value, kMin32, kMax32, "MaxEvals")) return false;
      params.maxevals = static_cast<int32_t>(value);
    } else if (text_input::StartsWith(word, 'P')) {
      if (!in.Integer(value, kMinCount, kMaxCount, "PrintFreq")) return false;
      params.printfreq = static_cast<int16_t>(value);
    } else {
      diag << "First 4 lines of data file incorrect -- see documentation " << std::endl;
      return false;
    }
    // After the fourth entry this fetches the word from which the search for the closing '#'
    // starts.
    if (!in.Word(word)) return false;
  }

  // 3. Anything up to the closing '#' word is comment.
  while (word[0] != '#')
    if (!in.Word(word)) return false;
  return true;
}

bool ReadWorkspaceSection(std::istream& stream, ESWorkspace& wksp, std::ostream& diag) {
  using text_input::StartsWith;
  text_input::SectionReader in(stream, diag, "Workspace");
  std::string word;

  // 1. The header: '#' then 'W' or 'w'.
  if (!text_input::ReadWord(stream, word) || !IsSectionHeader(word, 'W')) {
    diag << "Error in Workspace section --" << " see documentation for correct format"
         << std::endl;
    return false;
  }

  // 2. Defaults of the optional entries.
  if (!in.Word(word)) return false;
  wksp.beta = 0.0873;
  wksp.nsigma = 1;
  wksp.lbsigma = 0.1;
  wksp.ubsigma = 2.5;
  wksp.rcxtype = wksp.rcstype = wksp.rcatype = 0;

  // 3. The first three entries: mu, lambda and the seed, in any order. Without
  // a seed the generator keeps its state.
  int32_t seed = 0;
  // These three are read apart from the later entries because the letters are reused: here L is
  // Lambda and S the seed, while below L is the lower step size bound and S the number of step
  // sizes.
  for (int entry = 0; entry < 3; ++entry) {
    long long value = 0;
    if (StartsWith(word, 'L')) {
      if (!in.Integer(value, 1, kMaxCount, "Lambda")) return false;
      wksp.lambda = static_cast<int16_t>(value);
    } else if (StartsWith(word, 'M')) {
      if (!in.Integer(value, 1, kMaxCount, "Mu")) return false;
      wksp.mu = static_cast<int16_t>(value);
    } else if (StartsWith(word, 'S')) {
      if (!in.Integer(value, kMin32, kMax32, "Seed")) return false;
      seed = static_cast<int32_t>(value);
    }
    if (!in.Word(word)) return false;
  }

  // 4. Keyed entries up to the first recombination entry; angles are off
  //    unless one of them turns them on.
  wksp.usealpha = 0;
  // Only a capital R or a '#' ends this part. If '#' comes first, the recombination loop is
  // skipped and all three types stay 0.
  while (word[0] != 'R' && word[0] != '#') {
    long long value = 0;
    if (StartsWith(word, 'A')) {
      std::cout << word << "Was read" << std::endl;
      wksp.usealpha = 1;
    } else if (StartsWith(word, 'B')) {
      if (!in.Real(wksp.beta)) return false;
    } else if (StartsWith(word, 'L')) {
      if (!in.Real(wksp.lbsigma)) return false;
    } else if (StartsWith(word, 'U')) {
      if (!in.Real(wksp.ubsigma)) return false;
    } else if (StartsWith(word, 'S')) {
      // Fewer than one step size is refused below, with its own message.
      if (!in.Integer(value, kMinCount, kMaxCount, "Sigmas")) return false;
      wksp.nsigma = static_cast<int16_t>(value);
    } else if (StartsWith(word, 'V')) {
      if (!in.Integer(value, 0, kMaxCount, "Vars")) return false;
      wksp.nvars = static_cast<int16_t>(value);
    } else if (StartsWith(word, 'T')) {
      std::string tau, taup;
      // Both words are fetched before either rate is stored, so input that ends between them
      // changes neither.
      if (!in.Word(tau) || !in.Word(taup)) return false;
      wksp.tau = text_input::WordToReal(tau);
      wksp.taup = text_input::WordToReal(taup);
    } else {
      diag << "Workspace data incorrect " << std::endl;
      return false;
    }
    if (!in.Word(word)) return false;
  }

  // 5. Recombination entries: "<any> <type> [P...] <target>".
  while (word[0] != '#') {
    if (!in.Word(word)) return false;
    // The type word gives an even base code and a following P word adds 1 for the whole-population
    // form: "Weighted P S" gives 4 + 1 = 5 and stores it in rcstype. Any word not starting with A
    // or W counts as discrete.
    int16_t code = StartsWith(word, 'A') ? 2 : StartsWith(word, 'W') ? 4 : 0;
    if (!in.Word(word)) return false;
    if (StartsWith(word, 'P')) {
      ++code;
      if (!in.Word(word)) return false;
    }
    if (StartsWith(word, 'X'))
      wksp.rcxtype = code;
    else if (StartsWith(word, 'S'))
      wksp.rcstype = code;
    else if (StartsWith(word, 'A'))
      wksp.rcatype = code;
    if (!in.Word(word)) return false;
  }

  // 6. Sizes a usable workspace needs, kept from an earlier read if not
  //    given.
  if (wksp.mu < 1 || wksp.lambda < 1) {
    in.Fail("Mu and Lambda must be given among the first three entries");
    return false;
  }
  if (wksp.nvars < 0) {
    in.Fail("the number of variables (Vars) must be given");
    return false;
  }

  // 7. Learning rates derived from the number of variables unless given.
  if (wksp.tau == -1.0) {
    // A tau of -1.0 marks the rates as not given, and taup is then replaced along with it. For 8
    // variables tau becomes about 0.42 and taup 0.25.
    wksp.tau = 1 / std::sqrt(2.0 * std::sqrt(wksp.nvars));
    wksp.taup = 1 / std::sqrt(2.0 * wksp.nvars);
  }

  // 8. At least one step size, the angles between them when in use, and a
  //    chromosome of all three that a 16-bit length holds.
  if (wksp.nsigma < 1) {
    diag << "There must be at least 1 sigma" << std::endl;
    return false;
  }
  // One angle per pair of step sizes: 3 step sizes give 3 angles, a single one gives none. Unlike
  // in LengthForVars, nsigma may differ from nvars here, so 5 variables with 3 step sizes and
  // angles make 5 + 3 + 3 = 11 genes.
  const long long alphas = wksp.usealpha ? wksp.nsigma * (wksp.nsigma - 1) / 2 : 0;
  const long long length = wksp.nvars + wksp.nsigma + alphas;
  if (length > kMaxCount) {
    in.Fail("a chromosome of " + std::to_string(length) + " genes is too long (at most " +
            std::to_string(kMaxCount) + ")");
    return false;
  }
  wksp.nalpha = static_cast<int16_t>(alphas);
  // Comes last because it needs the final nsigma and the checked length; a seed of 0, given or
  // left out, keeps the generator's state.
  wksp.InitWorkspace(seed, static_cast<int>(length));
  return true;
}

// The reader's result is not passed on: a wrong header is reported as a message without marking
// the stream as failed. Callers that need the outcome call ReadESSection itself.
std::istream& operator>>(std::istream& stream, ESParams& params) {
  ReadESSection(stream, params);
  return stream;
}

std::istream& operator>>(std::istream& stream, ESWorkspace& wksp) {
  ReadWorkspaceSection(stream, wksp);
  return stream;
}

std::ostream& operator<<(std::ostream& stream, ESParams& params) {
  stream << "########ES Parameters########" << std::endl;
  // The precision stays set on the stream, so a workspace printed to it afterwards also shows up
  // to 10 significant digits.
  stream.precision(10);
  stream << "Max. Evals : " << params.maxevals << std::endl;
  stream << "Experiments: " << params.experiments << std::endl;
  stream << "Cutoff     : " << params.cutoff << std::endl;
  return stream;
}

std::ostream& operator<<(std::ostream& stream, ESWorkspace& wksp) {
  stream << "########ES Workspace########" << std::endl;
  stream << "Mu          : " << wksp.mu << std::endl;
  stream << "Lambda      : " << wksp.lambda << std::endl;
  stream << "Random Seed : " << wksp.rn.GetSeed() << std::endl;
  stream << "Tau Tau'   : " << wksp.tau << wksp.taup << std::endl;
  stream << "LB Sigma   : " << wksp.lbsigma << std::endl;
  stream << "Beta       : " << wksp.beta << std::endl;
  stream << "NVars      : " << wksp.nvars << std::endl;
  stream << "NSigma     : " << wksp.nsigma << std::endl;
  if (wksp.usealpha) stream << "NAlpha     :" << wksp.nalpha << std::endl;
  stream << "Reco. X    : ";
  PrintRecoType(stream, wksp.rcxtype);
  stream << std::endl;
  stream << "Reco. Sigma: ";
  PrintRecoType(stream, wksp.rcstype);
  stream << std::endl;
  if (wksp.usealpha) {
    stream << "Reco. Alpha: ";
    PrintRecoType(stream, wksp.rcatype);
    stream << std::endl;
  }
  return stream;
}

// The table is indexed by the type code, so its order must match the codes ReadWorkspaceSection
// builds: even for a pair, odd for the whole population. A code outside 0 to 5 prints nothing.
void PrintRecoType(std::ostream& stream, int rctype) {
  static const char* const kNames[] = {
      "Discrete",      "Discrete/Whole Popluation", "Averaged", "Averaged/Whole Population",
      "Weighted Avg.", "Weighted Avg./Whole Population"};
  if (rctype >= 0 && rctype <= 5) stream << kNames[rctype];
}
