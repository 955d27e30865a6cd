// A run as text, line by line, for tests that compare two runs which must
// be the same bit for bit (one child per step against batches, threads,
// the panel against the run core).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "evolution_run.h"

// Everything of one chromosome that a later generation or a view can see,
// as text, so that two runs compare in one expectation with a readable
// difference.
inline std::string Describe(const Chromosome& c) {
  std::string text = "G" + std::to_string(c.miGeneration) + "N" + std::to_string(c.miIndex) + " parents " +
                     std::to_string(c.miWeightParent1) + "," + std::to_string(c.miWeightParent2) + "," +
                     std::to_string(c.miSigmaParent1) + "," + std::to_string(c.miSigmaParent2) + " worth ";
  char number[32];
  std::snprintf(number, sizeof number, "%a", c.worth);
  text += number;
  for (int i = 0; i < c.len; i++) {
    std::snprintf(number, sizeof number, " %a", c.chr[i]);
    text += number;
  }
  return text;
}

// The saved generations, the statistics records, the children of the last
// generation with their statistics, the generator's whole state and what
// else of the workspace the next generation reads.
inline std::vector<std::string> Describe(const EvolutionRun& rRun) {
  std::vector<std::string> lines;
  for (const TGeneration* p = rRun.mpGenerationList; p != nullptr; p = p->pNext)
    for (int i = 0; i < p->iSurvivors; i++) lines.push_back(Describe(p->pSurvivors[i]));
  char number[160];
  for (const GenerationScore* p = rRun.mpScoreList; p != nullptr; p = p->pNext) {
    std::snprintf(number, sizeof number, "score %lld %a %a %a %a %a", static_cast<long long>(p->iGeneration),
                  p->dMin, p->dMax, p->dAverage, p->dMedian, p->dDiversity);
    lines.push_back(number);
  }
  for (int c = 0; c < rRun.mChild.size; c++) {
    lines.push_back("child " + Describe(*rRun.mChild.pop[c]));
    std::snprintf(number, sizeof number, "child sample %a", rRun.mChild.stats.GetSample(c));
    lines.push_back(number);
  }
  // The workspace as the next generation, a checkpoint or a single step
  // finds it: every field of the generator, the effective step sizes and
  // the records of the last parents chosen.
  const RandomNumber& rn = rRun.mES.rn;
  std::snprintf(number, sizeof number, "generator %d %d %d %a %a %a %a %a", rn.Seed, rn.iy, rn.iset, rn.gset, rn.fac,
                rn.r, rn.v1, rn.v2);
  lines.push_back(number);
  std::string table = "table";
  for (int j = 1; j <= 97; j++) table += " " + std::to_string(rn.ir[j]);
  lines.push_back(table);
  std::string sigmas = "effective step sizes";
  for (int i = 0; i < rRun.mES.nsigma; i++) {
    std::snprintf(number, sizeof number, " %a", rRun.mES.tmpsigma[i]);
    sigmas += number;
  }
  lines.push_back(sigmas);
  for (const Chromosome& rParent : rRun.mES.parent) {
    std::snprintf(number, sizeof number, "workspace parent %d %lld %a", rParent.miIndex,
                  static_cast<long long>(rParent.miGeneration), rParent.worth);
    lines.push_back(number);
  }
  return lines;
}

// Line by line, stopping at the first difference.
inline void ExpectSameRun(const EvolutionRun& rActual, const EvolutionRun& rExpected) {
  const std::vector<std::string> actual = Describe(rActual);
  const std::vector<std::string> expected = Describe(rExpected);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); i++) {
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << "line " << i << " differs:\n  " << actual[i] << "\nexpected\n  " << expected[i];
      return;
    }
  }
}

