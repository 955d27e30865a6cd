// A fresh folder per test holding the exclusive-or training set and a
// configuration built from a few values, and a run started on it.
#pragma once

#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "evolution_run.h"

struct ConfigValues {
  int iMu = 4;
  int iLambda = 10;
  long lSeed = 4711;
  int iVars = 12;
  int iSigmas = 12;
  bool bAngles = false;  // rotation angles in use
  double dLBSigma = 0.001;
  double dUBSigma = 2.5;
  std::string hiddenLayer = "Sigmoid 4";  // activation and size
  // The parameter section; by default one template parameter.
  std::string parameters = "#Parameters#\n1\nBinary\nFunction 0\n16 -1 1\n";
  std::string trainingSet = "xor.ts";
  std::string recombination = "Recombination Discrete X\nRecombination Averaged Population S\n";
};

inline std::string ConfigText(const ConfigValues& v) {
  std::ostringstream text;
  text << "#ES#\nMaxEvals 100000\nExperiments 1\nPrintFreq 10\nCutoff 0.001\n#\n"
       << "#Workspace#\nMu " << v.iMu << "\nLambda " << v.iLambda << "\nSeed " << v.lSeed << "\nVars " << v.iVars
       << "\nSigmas " << v.iSigmas << (v.bAngles ? "\nAngles" : "") << "\nLBSigma " << v.dLBSigma << "\nUBSigma " << v.dUBSigma
       << "\n" << v.recombination << "#\n"
       << v.parameters << "#########\n#Network#\n1\nLearnRate 0.1\nMomentum 0.5\n\nTestFile "
       << v.trainingSet << "\nInput Linear 2\nHidden " << v.hiddenLayer << " \nOutput Sigmoid 1\n";
  return text.str();
}

inline const char* kXorTrainingSet = "xor\n4\n2\n1\n0 0 0\n0 1 1\n1 0 1\n1 1 0\n";

class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    mDir = std::filesystem::path(::testing::TempDir()) /
           (std::string("cycle_") + pInfo->test_suite_name() + "_" + pInfo->name() + "_" +
            std::to_string(getpid()));
    std::filesystem::remove_all(mDir);
    std::filesystem::create_directories(mDir);
    Write("xor.ts", kXorTrainingSet);
    TestNet = Network();
  }
  void TearDown() override { std::filesystem::remove_all(mDir); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = mDir / name;
    std::ofstream(file) << text;
    return file.string();
  }

  // Starts mRun on a configuration made of these values; fails the test if
  // start-up fails.
  void Start(const ConfigValues& values = ConfigValues()) {
    const std::string file = Write("default.cfg", ConfigText(values));
    ASSERT_EQ(mRun.StartUp(file.c_str()), 0) << mRun.ConfigDiagnostics();
  }

  // Runs and takes idle steps until a generation completes; returns how
  // many steps it took.
  int CompleteGeneration() {
    mRun.StartRunning();
    int iSteps = 1;
    while (!mRun.IdleStep()) {
      if (++iSteps > 100000) {
        ADD_FAILURE() << "no generation completed";
        break;
      }
    }
    return iSteps;
  }

  std::filesystem::path mDir;
  EvolutionRun mRun;
};
