/*
 * Starts a command in its own process group with its output on pipes, collects that output against
 * deadlines, and reaps the process. The constructor stores the pid and the read ends of the pipes,
 * the read methods drain those pipes, and waitForExit records the wait status that the destructor
 * consults before it cleans up. Deadlines use the steady clock, so a change of the system's time
 * does not stretch or cut a wait.
 */
#include "program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double secondsUntil(Clock::time_point deadline) {
    return std::chrono::duration<double>(deadline - Clock::now()).count();
}

pid_t spawnWithPipes(const std::vector<std::string>& command, int& outputEnd, int* errorsEnd) {
    int pipeEnds[2];
    int errorEnds[2] = {-1, -1};
    // Close-on-exec keeps these ends out of the child; the copies dup2 makes on its standard
    // streams lose the flag and stay open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0 ||
        (errorsEnd != nullptr && pipe2(errorEnds, O_CLOEXEC) != 0)) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (errorsEnd != nullptr) {
        posix_spawn_file_actions_adddup2(&actions, errorEnds[1], STDERR_FILENO);
    }
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    // A process group of its own, so that what it starts (a tracer starts
    // the program) ends with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's own pid the group's id, which is what lets the destructor signal
    // the group as -pid_.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its write end, or a read would never see end of file after the child
    // exits.
    close(pipeEnds[1]);
    outputEnd = pipeEnds[0];
    if (errorsEnd != nullptr) {
        close(errorEnds[1]);
        *errorsEnd = errorEnds[0];
    }
    return pid;
}
}  // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& command, bool captureErrors) {
    pid_ = spawnWithPipes(command, output_, captureErrors ? &errors_ : nullptr);
}

RunningProgram::~RunningProgram() {
    if (pid_ > 0) {
        // Whatever of its group is left, even once it has ended itself.
        kill(-pid_, SIGKILL);
        // A process already reaped by waitForExit must not be waited for again.
        if (!ended_) {
            waitpid(pid_, nullptr, 0);
        }
    }
    if (output_ >= 0) {
        close(output_);
    }
    if (errors_ >= 0) {
        close(errors_);
    }
}

// Appends what a single read gives, up to 4096 bytes; false means time ran out, end of file or an
// error, without telling which.
bool RunningProgram::readSome(int from, std::string& into, double seconds) {
    pollfd ready = {from, POLLIN, 0};
    const int waitMs = std::max(0, static_cast<int>(seconds * 1000));
    if (poll(&ready, 1, waitMs) <= 0) {
        return false;
    }
    char buffer[4096];
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got <= 0) {
        return false;
    }
    into.append(buffer, static_cast<size_t>(got));
    return true;
}

// Data comes in chunks, so the text can hold more than was asked for: with lines = 1 and "a\nb\n"
// waiting, both lines are returned and the next call will not see "b".
std::string RunningProgram::readLines(int lines, double seconds) {
    std::string text;
    const auto deadline = after(seconds);
    while (std::count(text.begin(), text.end(), '\n') < lines && secondsUntil(deadline) > 0) {
        if (!readSome(output_, text, secondsUntil(deadline))) {
            break;
        }
    }
    return text;
}

// A descriptor of -1, as when errors were not captured, gives an empty string at once.
std::string RunningProgram::readToEnd(int from, double seconds) {
    std::string text;
    const auto deadline = after(seconds);
    while (from >= 0 && secondsUntil(deadline) > 0 &&
           readSome(from, text, secondsUntil(deadline))) {
    }
    return text;
}

std::string RunningProgram::readRest(double seconds) {
    return readToEnd(output_, seconds);
}

std::string RunningProgram::readErrors(double seconds) {
    return readToEnd(errors_, seconds);
}

int RunningProgram::waitForExit(double seconds) {
    const auto deadline = after(seconds);
    while (!ended_) {
        int status = 0;
        // Asked before the deadline is checked, so a wait of 0 seconds still notices a process
        // that has ended. Success reaps it, hence the stored status for later calls.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            status_ = status;
            break;
        }
        if (secondsUntil(deadline) <= 0) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
}

std::string describeStatus(int status) {
    if (status == -1) {
        return "still running";
    }
    if (WIFEXITED(status)) {
        return "exit status " + std::to_string(WEXITSTATUS(status));
    }
    return "signal " + std::to_string(WTERMSIG(status)) +
           (WCOREDUMP(status) ? ", core dumped" : "");
}

int runCommand(const std::vector<std::string>& command, std::string* output) {
    RunningProgram program(command);
    if (!program.started()) {
        return -1;
    }
    // Read before waiting: a child that fills the pipe blocks until someone drains it, and would
    // never exit.
    const std::string text = program.readRest(120);
    if (output != nullptr) {
        *output = text;
    }
    const int status = program.waitForExit(120);
    // Death by a signal also gives -1, as does running out of time.
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
