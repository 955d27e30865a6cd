// Network views opened on the offscreen platform, on networks read from
// sections written into a fresh working folder per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backprop_window.h"
#include "gui_test_support.h"
#include "modal_record.h"
#include "network_section.h"
#include "network_view.h"
#include "platform/modal_answer.h"

inline constexpr const char* kXorSet = "xor\n4\n2\n1\n0 0 0\n0 1 1\n1 0 1\n1 1 0\n";
// One input, one output: a 1-1-1 network draws one vertical column.
inline constexpr const char* kIdentitySet = "identity\n2\n1\n1\n0 0\n1 1\n";

// A network section of the given layers on the given training set.
inline std::string Section(const std::string& trainingSet, const std::string& layers) {
  return "#########\n#Network#\n" + std::string(layers.find("Hidden") != std::string::npos ? "1" : "0") +
         "\nLearnRate 0.5\nMomentum 0.5\n\nTestFile " + trainingSet + "\n" + layers;
}
inline const std::string kXorSection = Section("xor.ts", "Input Linear 2\nHidden Sigmoid 3 \nOutput Sigmoid 1\n");
inline const std::string kColumnSection =
    Section("identity.ts", "Input Linear 1\nHidden Sigmoid 1 \nOutput Sigmoid 1\n");

class ViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    mOldDir = std::filesystem::current_path();
    mDir = std::filesystem::path(::testing::TempDir()) / (std::string("view_") + pInfo->name());
    std::filesystem::remove_all(mDir);
    std::filesystem::create_directories(mDir);
    std::filesystem::current_path(mDir);
    Write("xor.ts", kXorSet);
    Write("identity.ts", kIdentitySet);
    ClearModalAnswers();
  }

  void TearDown() override {
    for (TKorvanWindow* pView : mViews) delete pView;
    ProcessEvents();
    EXPECT_EQ(PendingModalAnswers(), 0u) << "a modal answer was queued but no modal opened";
    ClearModalAnswers();
    std::filesystem::current_path(mOldDir);
    std::filesystem::remove_all(mDir);
  }

  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(mDir / name, std::ios::binary) << text;
    return (mDir / name).string();
  }

  static Network ReadNetwork(const std::string& section) {
    Network nn;
    std::istringstream in(section);
    in >> nn;
    EXPECT_TRUE(nn.GetLoadStatus()) << section;
    return nn;
  }

  // Opens a view of the network with these genes (weights, then step
  // sizes) and parameter bounds lower ... upper for every weight.
  TKorvanWindow* Open(const std::string& section, const std::vector<double>& genes, double dLower = -1.0,
                      double dUpper = 1.0) {
    Network nn = ReadNetwork(section);
    const int n = nn.NumWeights();
    ParamInfo info;
    info.InitPInfo(n);
    for (int i = 0; i < n; ++i) info.SetValues(i, 16, dLower, dUpper);
    Parameter param;
    param.pinfo = info.pinfo;  // borrowed; the view copies it
    param.SetNumParameters(n);
    Chromosome chromosome(static_cast<int>(genes.size()));
    for (std::size_t i = 0; i < genes.size(); ++i) chromosome.chr[i] = genes[i];
    chromosome.miGeneration = 12;
    chromosome.miIndex = 3;
    auto* pView = new TKorvanWindow(nullptr, &nn, &chromosome, &param);
    mViews.push_back(pView);
    EXPECT_TRUE(pView->Create());
    ProcessEvents();
    UpdateAll(*pView);
    return pView;
  }

  static void Paint(TKorvanWindow& view) {
    ProcessEvents();
    UpdateAll(view);
  }

  std::filesystem::path mDir;
  std::filesystem::path mOldDir;
  std::vector<TKorvanWindow*> mViews;
};
