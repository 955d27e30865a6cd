#include "network_section.h"

#include <filesystem>
#include <iostream>
#include <string>

#include "network_limits.h"
#include "number_text.h"
#include "stream_format.h"
#include "text_input.h"

using network_limits::kMaxCount;
using network_limits::kMaxTrainingFileNameLength;

namespace {

// Longer words are cut; no word of a valid section comes near this.
constexpr std::size_t kMaxWordLength = network_limits::kMaxLineLength;

class SectionReader {
 public:
  SectionReader(std::istream& stream, Network& nn, std::ostream& diag)
      : mStream(stream), mNetwork(nn), mDiag(diag) {}

  // The next word, or an empty one at the end of the input.
  const std::string& Next() {
    text_input::ReadWord(mStream, mWord, kMaxWordLength, mbTooLong);
    return mWord;
  }

  bool IsKey(char upper) const {
    return !mWord.empty() && (mWord[0] == upper || mWord[0] == upper - 'A' + 'a');
  }

  // The current word as a whole number from low to high.
  bool Count(long low, long high, int& count) const {
    long value = 0;
    if (mbTooLong || !ParseWholeNumber(mWord.c_str(), value) || value < low || value > high) {
      return false;
    }
    count = static_cast<int>(value);
    return true;
  }

  void Real(double& value) const {
    if (!mbTooLong) ParseReal(mWord.c_str(), value);
  }

  bool TooLong() const { return mbTooLong; }

  std::istream& Fail(const std::string& message) {
    mDiag << message << '\n';
    mNetwork.mbLoadStatus = false;
    return mStream;
  }

 private:
  std::istream& mStream;
  Network& mNetwork;
  std::ostream& mDiag;
  std::string mWord;
  bool mbTooLong = false;
};

}  // namespace

namespace {

// A relative name found in the folder is taken from there.
std::string TrainingSetPath(const std::string& name, const std::string& folder) {
  if (folder.empty() || !std::filesystem::path(name).is_relative()) return name;
  const std::filesystem::path candidate = std::filesystem::path(folder) / name;
  std::error_code error;
  return std::filesystem::is_regular_file(candidate, error) ? candidate.string() : name;
}

// Steps 1 to 4 of reading a section; the training set's path, looked up in
// folder, goes to rTrainingPath.
std::istream& ReadDescription(std::istream& stream, Network& nn, const std::string& folder,
                              std::string& rTrainingPath, std::ostream& diag) {
  SectionReader reader(stream, nn, diag);
  const std::string tooManyNodes =
      "Error in NN Config file--the layers hold more than " + std::to_string(kMaxCount) + " nodes";

  // 1 - The separator line and the section word; input that ends before it
  // holds no section.
  reader.Next();
  const std::string& section = reader.Next();
  if (section.empty() || (section[0] == '#' && (section.size() < 2 ||
                                                (section[1] != 'N' && section[1] != 'n')))) {
    return reader.Fail("Error in Neural Network Config file");
  }

  // 2 - The number of hidden layers fixes the layer count.
  int hidden = 0;
  const std::string& hiddenWord = reader.Next();
  if (!reader.Count(0, kMaxCount - 2, hidden)) {
    return reader.Fail("Error in NN Config file--bad number of hidden layers: " +
                       text_input::Printable(hiddenWord));
  }
  nn.SetNumLayers(hidden + 2);
  if (nn.nlayers != hidden + 2) return reader.Fail(tooManyNodes);

  // 3 - Learning rate, momentum and training file, each after its keyword.
  reader.Next();
  if (!reader.IsKey('L')) return reader.Fail("Specify learning rate");
  reader.Next();
  reader.Real(nn.learnrate);
  reader.Next();
  if (!reader.IsKey('M')) return reader.Fail("Specify momentum");
  reader.Next();
  reader.Real(nn.momentum);
  reader.Next();
  if (!reader.IsKey('T')) return reader.Fail("Error in NN Config file--specify training file");
  const std::string trainingFile = reader.Next();
  if (reader.TooLong() || trainingFile.size() > kMaxTrainingFileNameLength) {
    return reader.Fail("Error in NN Config file--training file name longer than " +
                       std::to_string(kMaxTrainingFileNameLength) + " characters: " +
                       text_input::Printable(trainingFile));
  }

  // 4 - The layers: a label before the input layer, the first hidden layer
  // and the output layer, then activation name and size.
  for (int i = 0; i < nn.nlayers; ++i) {
    if (i == 0 || i == 1 || i == nn.nlayers - 1) reader.Next();
    nn.mppActivations[i] = FindActivation(reader.Next().c_str());
    int size = 0;
    const std::string& sizeWord = reader.Next();
    if (!reader.Count(1, kMaxCount, size)) {
      return reader.Fail("Error in NN Config file--bad size of layer " + std::to_string(i) + ": " +
                         text_input::Printable(sizeWord));
    }
    nn.SetLayerSize(i, size);
    if (nn.lsize[i] != size) return reader.Fail(tooManyNodes);
  }

  rTrainingPath = TrainingSetPath(trainingFile, folder);
  nn.mbLoadStatus = true;
  return stream;
}

std::istream& ReadSection(std::istream& stream, Network& nn, const std::string& folder, std::ostream& diag) {
  std::string trainingPath;
  ReadDescription(stream, nn, folder, trainingPath, diag);
  // 5 - The training set; its counts override the input and output sizes.
  if (nn.mbLoadStatus) nn.mbLoadStatus = nn.LoadTrainingSet(trainingPath.c_str(), diag) >= 0;
  return stream;
}

}  // namespace

std::istream& operator>>(std::istream& stream, Network& nn) {
  return ReadSection(stream, nn, "", std::cerr);
}

std::istream& ReadNetworkSection(std::istream& stream, Network& nn, const std::string& folder,
                                 std::ostream& diag) {
  return ReadSection(stream, nn, folder, diag);
}

bool ReadNetworkDescription(std::istream& stream, Network& nn, const std::string& folder,
                            std::string& rTrainingPath, std::ostream& diag) {
  nn.mbLoadStatus = true;
  ReadDescription(stream, nn, folder, rTrainingPath, diag);
  return nn.mbLoadStatus;
}

std::ostream& operator<<(std::ostream& stream, const Network& nn) {
  const auto layers = static_cast<std::size_t>(nn.nlayers);
  bool complete = nn.nlayers >= 2 && nn.lsize.size() == layers && nn.mppActivations.size() == layers;
  for (std::size_t l = 0; complete && l < layers; ++l) complete = nn.mppActivations[l] != nullptr;
  if (!complete) {
    stream.setstate(std::ios::failbit);
    return stream;
  }
  const DefaultStreamFormat format(stream);
  const int last = nn.nlayers - 1;
  stream << "#########\n#Network#\n"
         << nn.nlayers - 2 << '\n'
         << "LearnRate " << nn.learnrate << '\n'
         << "Momentum " << nn.momentum << '\n'
         << '\n'
         << "TestFile " << (nn.mpTrainingFile.empty() ? "<none>" : nn.mpTrainingFile.c_str()) << '\n'
         << "Input " << nn.mppActivations[0]->pName << ' ' << nn.lsize[0] << '\n';
  if (last > 1) {
    stream << "Hidden ";
    for (int l = 1; l < last; ++l) stream << nn.mppActivations[l]->pName << ' ' << nn.lsize[l] << ' ';
    stream << '\n';
  }
  stream << "Output " << nn.mppActivations[last]->pName << ' ' << nn.lsize[last] << '\n';
  return stream;
}
