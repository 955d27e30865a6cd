// The status texts of the control panel, built from plain values.
#include "panel_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(PanelTexts, StrategyNamesTheSelectionScheme) {
  EXPECT_EQ(StrategyStaticText(10, 100, true), "(10+100)");
  EXPECT_EQ(StrategyStaticText(10, 100, false), "(10,100)");
  EXPECT_EQ(StrategyStaticText(5, 20, false), "(5,20)");
}

TEST(PanelTexts, ProblemGivesInputsOutputsAndSamples) {
  EXPECT_EQ(ProblemStaticText("xor", 2, 1, 4), "xor (2i,1o,4s)");
  EXPECT_EQ(ProblemStaticText("", 0, 0, 0), " (0i,0o,0s)");
}

TEST(PanelTexts, AProblemTextTooWideForItsRoomLosesTheEndOfItsNameFirst) {
  // Ten pixels a character; the shape " (4i,3o,150s)" is 13 characters.
  auto width = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
  const std::string name = "Iris Flowers, Raw Measurements";  // 30 characters
  const std::string shape = " (4i,3o,150s)";
  const struct {
    int iMaxWidth;
    const char* pFitted;
  } cases[] = {
      {430, "Iris Flowers, Raw Measurements (4i,3o,150s)"},  // whole, exactly
      {429, "Iris Flowers, Raw Measurem... (4i,3o,150s)"},
      {190, "Iri... (4i,3o,150s)"},
      {170, "I... (4i,3o,150s)"},
      {160, "Iris Flowers,..."},  // not even one letter of the name fits beside the shape
      {80, "Iris..."},            // the blank before the ellipsis is dropped
      {40, "I..."},
      {30, "..."},
      {0, "..."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitProblemText(name, shape, c.iMaxWidth, width), c.pFitted) << c.iMaxWidth;
}

TEST(PanelTexts, AProblemTextIsCutBetweenLettersNotWithinOne) {
  // Ten pixels a byte; "ü" and "ß" are two bytes each in UTF-8.
  auto width = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
  const std::string name = "Bl\xC3\xBCtenma\xC3\x9F" "e";  // Blütenmaße
  const std::string shape = " (4i,3o,150s)";
  const struct {
    int iMaxWidth;
    const char* pFitted;
  } cases[] = {
      {190, "Bl... (4i,3o,150s)"},               // room for "Bl\xC3" would cut the "ü"
      {200, "Bl\xC3\xBC... (4i,3o,150s)"},
      {240, "Bl\xC3\xBCtenm... (4i,3o,150s)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitProblemText(name, shape, c.iMaxWidth, width), c.pFitted) << c.iMaxWidth;
}

TEST(PanelTexts, NetworkGivesHiddenLayersAndFirstSize) {
  EXPECT_EQ(NetworkStaticText(1, 4), "Feedforward 1x4");
  EXPECT_EQ(NetworkStaticText(3, 6), "Feedforward 3x6");
  // Without hidden layers the first layer after the inputs is the output.
  EXPECT_EQ(NetworkStaticText(0, 1), "Feedforward 0x1");
}

TEST(PanelTexts, GenerationShowsTheWhole64BitCount) {
  const struct {
    int64_t iGeneration;
    const char* pText;
  } cases[] = {{0, "0"}, {1, "1"}, {32767, "32767"}, {32768, "32768"}, {65536, "65536"}, {2147483647, "2147483647"},
               {2147483648, "2147483648"}, {9223372036854775807, "9223372036854775807"}};
  for (const auto& c : cases) EXPECT_EQ(GenerationNumStaticText(c.iGeneration), c.pText) << c.iGeneration;
}

TEST(PanelTexts, BestScoreIsTheRootOfTheWorthOnceAGenerationExists) {
  const struct {
    int32_t iGeneration;
    double dWorth;
    const char* pText;
  } cases[] = {{0, 0.25, "NA"}, {1, 0.001, "0.031623"}, {1, 0.25, "0.500000"}, {70000, 0.0, "0.000000"}};
  for (const auto& c : cases) EXPECT_EQ(BestScoreStaticText(c.iGeneration, c.dWorth), c.pText) << c.iGeneration;
}

TEST(PanelTexts, NodesPerLayerShowsOneSizeWhenAllHiddenLayersAreEqual) {
  struct Case {
    std::vector<int> sizes;  // every layer, inputs first
    const char* pShown;
  };
  const Case cases[] = {
      {{2, 4, 4, 4, 1}, "4"},
      {{2, 4, 3, 2, 1}, "4, 3, 2"},
      {{2, 1}, "-1"},
  };
  for (const Case& c : cases) {
    Network net;
    net.SetNumLayers(static_cast<int>(c.sizes.size()));
    for (std::size_t l = 0; l < c.sizes.size(); l++) net.SetLayerSize(static_cast<int>(l), c.sizes[l]);
    EXPECT_EQ(HiddenNodesPerLayerText(net), c.pShown);
  }
}
