// The program a benchmark starts and ends: shared by firstpaint and interact.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts `command` (null-terminated) with its output in `log`; -1 when it cannot fork. `tool`
// names the benchmark in the message of a failed exec.
inline pid_t launchLogged(
    const std::vector<char *> &command, const std::string &log, const char *tool)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file >= 0) {
        dup2(file, STDOUT_FILENO);
        dup2(file, STDERR_FILENO);
    }
    execvp(command[0], command.data());
    std::fprintf(stderr, "%s: exec %s failed\n", tool, command[0]);
    _exit(127);
}

// Asks the child to end, and kills it once `bound` has passed without it ending.
inline void endChild(pid_t pid, std::chrono::milliseconds bound)
{
    kill(pid, SIGTERM);
    for (auto waited = std::chrono::milliseconds(0); waited < bound;
         waited += std::chrono::milliseconds(50)) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}
