// The real executable, started as a child process with its standard
// output on a pipe; ended by its own PID when the test is done with it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class RunningProgram {
  public:
    // Starts `command[0]` with the given arguments; the child inherits
    // DISPLAY and the rest of the environment, and its standard error goes
    // to the test's unless `captureErrors` asks for it on a pipe too.
    explicit RunningProgram(const std::vector<std::string>& command, bool captureErrors = false);
    // Kills it, and whatever it started, if still running.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Reads standard output until it holds `lines` lines or `seconds` pass.
    std::string readLines(int lines, double seconds);

    // Reads the rest of standard output, up to end of file or `seconds`.
    std::string readRest(double seconds);

    // Reads the captured standard error, up to end of file or `seconds`.
    std::string readErrors(double seconds);

    // Waits for the process to end; returns its wait status, or -1 if it
    // was still running after `seconds`. Once it has ended, every call
    // returns the same status at once.
    int waitForExit(double seconds);

    // Whether it has ended, without waiting.
    bool hasEnded() { return waitForExit(0) != -1; }

  private:
    static bool readSome(int from, std::string& into, double seconds);
    static std::string readToEnd(int from, double seconds);

    pid_t pid_ = -1;
    int output_ = -1;
    int errors_ = -1;
    bool ended_ = false;
    int status_ = -1;
};

// A wait status in words: "exit status 1", "signal 9", "still running" (-1).
std::string describeStatus(int status);

// Runs a command to its end and returns its exit status (-1 if it could not
// be run), its standard output in `output` if given.
int runCommand(const std::vector<std::string>& command, std::string* output = nullptr);
