// korvan-run's progress line: on a terminal (a pseudo-terminal here) one line
// on standard error rewritten in place; not written to a file unless asked;
// standard output stays the same CSV either way.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <regex>
#include <string>
#include <vector>

#include "long_run_fixture.h"
#include "progress_line.h"

namespace {

struct TerminalRun {
  int iStatus = -1;
  std::string terminal;  // what korvan-run wrote to its terminal (standard error)
};

// korvan-run with its standard input and error on a new pseudo-terminal and
// its standard output into outFile.
TerminalRun RunOnATerminal(std::vector<std::string> arguments, const std::string& outFile) {
  std::vector<std::string> words = {KORVAN_RUN_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  TerminalRun run;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) return run;
  if (pid == 0) {
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  char buffer[4096];
  for (;;) {
    const ssize_t lRead = read(master, buffer, sizeof buffer);
    if (lRead > 0) {
      run.terminal.append(buffer, static_cast<std::size_t>(lRead));
    } else if (lRead < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program and its terminal are gone
    }
  }
  close(master);
  int iWait = 0;
  waitpid(pid, &iWait, 0);
  run.iStatus = WIFEXITED(iWait) ? WEXITSTATUS(iWait) : -1;
  return run;
}

TEST_F(LongRunTest, OnATerminalOneProgressLineIsRewrittenInPlace) {
  const ProcessResult plain = Run("--generations 3000 --config " + Config());
  ASSERT_EQ(plain.iStatus, 0);
  EXPECT_EQ(plain.err, "") << "standard error is a file: no progress line unless asked";

  const TerminalRun shown = RunOnATerminal({"--generations", "3000", "--config", mConfig}, mScratch.PathOf("csv"));
  ASSERT_EQ(shown.iStatus, 0) << shown.terminal;
  EXPECT_EQ(mScratch.Read("csv"), plain.out);
  // Every rewrite begins with a carriage return; the last one tells of the
  // last generation and ends the line (the terminal turns it into "\r\n").
  const std::regex line(R"(\rgeneration [0-9]+ of 3000, best error [0-9.e-]+(, [0-9]+ generations/s, )"
                        R"([0-9]+:[0-9]{2}:[0-9]{2} left)? *)");
  std::size_t lLast = shown.terminal.rfind('\r', shown.terminal.size() - 3);
  ASSERT_NE(lLast, std::string::npos) << shown.terminal;
  EXPECT_EQ(shown.terminal.substr(shown.terminal.size() - 2), "\r\n");
  std::string rest = shown.terminal.substr(0, shown.terminal.size() - 2);
  std::size_t lLines = 0;
  for (std::size_t lAt = rest.rfind('\r'); !rest.empty(); lAt = rest.rfind('\r')) {
    ASSERT_NE(lAt, std::string::npos) << rest;
    EXPECT_TRUE(std::regex_match(rest.substr(lAt), line)) << rest.substr(lAt);
    rest.resize(lAt);
    lLines++;
  }
  EXPECT_GE(lLines, 2u) << "the first generation's line and the last one's";
  const std::string last = shown.terminal.substr(lLast + 1);
  EXPECT_EQ(last.rfind("generation 3000 of 3000, best error ", 0), 0u) << last;

  // --quiet on a terminal writes nothing; --progress writes to a file too.
  const TerminalRun quiet =
      RunOnATerminal({"--generations", "300", "--quiet", "--config", mConfig}, mScratch.PathOf("quiet.csv"));
  EXPECT_EQ(quiet.iStatus, 0);
  EXPECT_EQ(quiet.terminal, "");
  const ProcessResult forced = Run("--generations 300 --progress --config " + Config());
  EXPECT_EQ(forced.iStatus, 0);
  EXPECT_EQ(forced.out, Run("--generations 300 --config " + Config()).out);
  EXPECT_NE(forced.err.find("\rgeneration 300 of 300, best error "), std::string::npos) << forced.err;
  EXPECT_EQ(forced.err.back(), '\n');
}

TEST(ProgressText, TellsTheGenerationTheRateAndTheTimeLeft) {
  const struct {
    int64_t llGeneration;
    int64_t llLast;
    double dBest;
    double dDone;
    double dSeconds;
    const char* pText;
  } cases[] = {
      {1200, 5000, 0.0123, 1200, 0.5, "generation 1200 of 5000, best error 0.0123, 2400 generations/s, 0:00:02 left"},
      {10, 4000010, 0.5, 10, 0.01, "generation 10 of 4000010, best error 0.5, 1000 generations/s, 1:06:40 left"},
      // Resumed at 2^31: the rate counts the generations done here only.
      {2147483658, 2147483748, 0.25, 10, 2.0, "generation 2147483658 of 2147483748, best error 0.25, "
                                              "5 generations/s, 0:00:18 left"},
      {5, 100, 0.75, 5, 0.0, "generation 5 of 100, best error 0.75"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProgressText(c.llGeneration, c.llLast, c.dBest, c.dDone, c.dSeconds), c.pText);
}

}  // namespace
