#include "run_outputs.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "evolution_run.h"
#include "network_file.h"
#include "replace_file.h"

bool SaveBest(EvolutionRun& rRun, const std::string& file) {
  std::string error;
  if (WriteNetworkFile(file.c_str(), TestNet, *rRun.mParent.pop[0], rRun.mPInfo, error)) return true;
  std::cerr << "korvan-run: " << error << "\n";
  return false;
}

bool ReadFile(const std::string& file, std::string& rText) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  rText = text.str();
  return !in.bad();
}

bool WriteFileWhole(const std::string& file, const std::string& text) {
  return SaveByReplacing(file, [&text](const char* pTemporary) {
    std::ofstream out(pTemporary, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
  });
}
