// korvan-run's memory over a long run: the peak resident size of the process
// (as the kernel counts it for a child that has ended) stays small however
// many generations it runs, since it keeps no history lists.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ChildRun {
  int iStatus = -1;
  long lPeakKilobytes = -1;  // ru_maxrss
  long lLines = 0;           // of its standard output
  std::string lastLine;
};

// korvan-run with the arguments in the examples folder, its standard output
// read here line by line (the CSV of a million generations is not kept).
ChildRun RunExample(std::vector<std::string> arguments) {
  std::vector<std::string> words = {KORVAN_RUN_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int pipeEnds[2];
  ChildRun run;
  if (pipe(pipeEnds) != 0) return run;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&files, KORVAN_EXAMPLES_DIR);
  pid_t pid = -1;
  const int iSpawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  close(pipeEnds[1]);
  if (iSpawned != 0) {
    close(pipeEnds[0]);
    return run;
  }
  std::string line;
  char buffer[1 << 16];
  for (ssize_t lRead; (lRead = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    for (ssize_t i = 0; i < lRead; i++) {
      if (buffer[i] != '\n') {
        line += buffer[i];
        continue;
      }
      run.lLines++;
      run.lastLine.swap(line);
      line.clear();
    }
  close(pipeEnds[0]);
  int iWait = 0;
  rusage usage{};
  if (wait4(pid, &iWait, 0, &usage) != pid) return run;
  run.iStatus = WIFEXITED(iWait) ? WEXITSTATUS(iWait) : -1;
  run.lPeakKilobytes = usage.ru_maxrss;
  return run;
}

TEST(PeakMemory, AMillionGenerationsOfTheExampleStayUnderTwentyMegabytes) {
  const ChildRun run = RunExample({"--generations", "1000000"});
  ASSERT_EQ(run.iStatus, 0);
  EXPECT_EQ(run.lLines, 1000001);
  EXPECT_EQ(run.lastLine.rfind("1000000,", 0), 0u) << run.lastLine;
  EXPECT_LT(run.lPeakKilobytes, 20 * 1024);
  std::printf("peak resident size over 1000000 generations: %ld kB\n", run.lPeakKilobytes);
}

}  // namespace
