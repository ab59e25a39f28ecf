/*
 * Runs a child program and turns its standard error into whole lines. The constructor ties the
 * pipe to the child, ReadLines cuts what arrives at newlines, and Wait drains the pipe to its end
 * before reaping the child. _pid is positive from a successful fork until Wait clears it, and _eof
 * stays set once a read yields no bytes.
 */
#include "app/tests/durability/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace lf::durability {

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    _pid = fork();
    if (_pid == 0) {
        dup2(fds[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // The parent gives up its write end, or the pipe would never report its end after the child is
    // gone.
    close(fds[1]);
    _stderr = fds[0];
}

GameProcess::~GameProcess() {
    if (_pid > 0) {
        std::vector<std::string> rest;
        Kill();
        Wait(rest);
    }
    if (_stderr >= 0) close(_stderr);
}

std::vector<std::string> GameProcess::ReadLines(long timeoutUs) {
    std::vector<std::string> lines;
    if (_eof || _stderr < 0) return lines;
    pollfd fd{_stderr, POLLIN, 0};
    const timespec timeout{timeoutUs / 1000000, (timeoutUs % 1000000) * 1000};
    if (ppoll(&fd, 1, timeoutUs < 0 ? nullptr : &timeout, nullptr) <= 0) return lines;
    char buffer[4096];
    const ssize_t n = read(_stderr, buffer, sizeof buffer);
    if (n <= 0) {
        _eof = true;
        return lines;
    }
    // Output may come in pieces: "ab" and then "c\n" yields no line first, then "abc". A tail
    // without a newline stays in _partial.
    _partial.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = _partial.find('\n')) != std::string::npos;) {
        lines.push_back(_partial.substr(0, end));
        _partial.erase(0, end + 1);
    }
    return lines;
}

void GameProcess::Kill() {
    if (_pid > 0) kill(_pid, SIGKILL);
}

bool GameProcess::Wait(std::vector<std::string>& rest) {
    // Whatever is in the pipe was written before the end, so it counts too.
    while (!_eof && _stderr >= 0) {
        for (std::string& line : ReadLines(-1)) rest.push_back(std::move(line));
    }
    int status = 0;
    const pid_t pid = _pid;
    // Cleared before reaping, so the destructor neither kills nor waits for this pid again.
    _pid = -1;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace lf::durability
