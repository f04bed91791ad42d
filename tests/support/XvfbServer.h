#pragma once
// A virtual X server for tests that open real windows: started on the first
// free display number of a range, stopped when the object goes. Test groups
// that run at the same time use different ranges, and a claim on each number
// keeps tests of one range (and of other builds on the same machine) apart.
// Given a folder, the server keeps its screen there as the file
// "Xvfb_screen0" (an XWD dump), where tests read what windows show.

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

class XvfbServer {
public:
    XvfbServer(int firstDisplay, int endDisplay, std::string screenFolder = {})
        : first_(firstDisplay), end_(endDisplay), screenFolder_(std::move(screenFolder))
    {
    }
    ~XvfbServer() { Stop(); }

    // False when Xvfb is missing or no display of the range could be had.
    bool Start()
    {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return false;
        for (int display = first_; display < end_; ++display) {
            // Two servers started on one number leave the winner unreachable:
            // the loser removes the winner's socket file and lock file as it
            // exits. So a number is ours before any server sees it.
            if (!Claim(display)) continue;
            const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
            if (access(lock.c_str(), F_OK) == 0) {
                Release();
                continue;
            }
            // The server reports on a pipe once it accepts clients; a server
            // that lost the number to another closes the pipe unwritten. (A
            // socket file alone may belong to another test's server.)
            int ready[2];
            if (pipe(ready) != 0) {
                Release();
                return false;
            }
            pid_ = fork();
            if (pid_ == 0) {
                close(ready[0]);
                const int null = open("/dev/null", O_WRONLY);
                if (null >= 0) {
                    dup2(null, STDOUT_FILENO);
                    dup2(null, STDERR_FILENO);
                }
                const std::string name = ":" + std::to_string(display);
                const std::string fd = std::to_string(ready[1]);
                std::vector<const char*> args = {"Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                                                 "1024x768x24", "-nolisten", "tcp",
                                                 // No reset when the last client leaves: a probe
                                                 // that follows the game would meet a fresh server.
                                                 "-noreset"};
                if (!screenFolder_.empty()) {
                    // Without -nocursor the pointer sits at the screen's centre
                    // and the dump holds it or not, depending on when it is read.
                    args.push_back("-fbdir");
                    args.push_back(screenFolder_.c_str());
                    args.push_back("-nocursor");
                }
                args.push_back(nullptr);
                execvp("Xvfb", const_cast<char* const*>(args.data()));
                _exit(127);
            }
            close(ready[1]);
            if (pid_ < 0) {
                close(ready[0]);
                Release();
                return false;
            }
            display_ = ":" + std::to_string(display);
            const bool started = AwaitNumber(ready[0]);
            close(ready[0]);
            if (started) return true;
            Stop();
        }
        return false;
    }

    void Stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        Release();
    }

    const std::string& Display() const { return display_; }

private:
    // The server may write its number in more than one piece and treats a
    // failed write as fatal, so the pipe stays open until the whole line is in.
    static bool AwaitNumber(int fd)
    {
        char answer[16];
        size_t length = 0;
        while (length < sizeof answer) {
            pollfd wait{fd, POLLIN, 0};
            if (poll(&wait, 1, 60 * 1000) != 1) return false;
            const ssize_t got = read(fd, answer + length, sizeof answer - length);
            if (got <= 0) return false;
            length += static_cast<size_t>(got);
            if (answer[length - 1] == '\n') return true;
        }
        return false;
    }

    // An advisory lock the kernel drops when the holder dies, so a crashed
    // test never keeps a number.
    bool Claim(int display)
    {
        const std::string path = "/tmp/.lanternhop-xvfb-" + std::to_string(display);
        claim_ = open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (claim_ < 0) return false;
        if (flock(claim_, LOCK_EX | LOCK_NB) == 0) return true;
        Release();
        return false;
    }

    void Release()
    {
        if (claim_ >= 0) close(claim_);
        claim_ = -1;
    }

    int first_;
    int end_;
    std::string screenFolder_;
    pid_t pid_ = -1;
    int claim_ = -1;
    std::string display_;
};
