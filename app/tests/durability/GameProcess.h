#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace lf::durability {

// One run of the game binary with its standard error read line by line, to be killed
// at any moment.
class GameProcess {
public:
    // Starts program with args; its standard output is dropped.
    GameProcess(const std::string& program, const std::vector<std::string>& args);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return _pid > 0; }
    // Complete lines that arrive within timeoutUs (none when nothing came); a negative
    // timeout waits for the next output or the end.
    std::vector<std::string> ReadLines(long timeoutUs);
    bool Ended() const { return _eof; }
    void Kill();
    // Waits for the end, reads what is left; true when SIGKILL ended it.
    bool Wait(std::vector<std::string>& rest);

private:
    pid_t _pid = -1;
    int _stderr = -1;
    bool _eof = false;
    std::string _partial;
};

}  // namespace lf::durability
