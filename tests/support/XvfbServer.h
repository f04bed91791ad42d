#pragma once
// A virtual X server for tests that open real windows: started on the first
// free display number of a range, stopped when the object goes. Test groups
// that run at the same time use different ranges so they never race for one.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class XvfbServer {
public:
    XvfbServer(int firstDisplay, int endDisplay) : first_(firstDisplay), end_(endDisplay) {}
    ~XvfbServer() { Stop(); }

    // False when Xvfb is missing or no display of the range could be had.
    bool Start()
    {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return false;
        for (int display = first_; display < end_; ++display) {
            const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
            if (access(lock.c_str(), F_OK) == 0) continue;
            // The server reports on a pipe once it accepts clients; a server
            // that lost the number to another closes the pipe unwritten. (A
            // socket file alone may belong to another test's server.)
            int ready[2];
            if (pipe(ready) != 0) return false;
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
                execlp("Xvfb", "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                       "-nolisten", "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            close(ready[1]);
            if (pid_ < 0) {
                close(ready[0]);
                return false;
            }
            display_ = ":" + std::to_string(display);
            pollfd wait{ready[0], POLLIN, 0};
            char answer[16] = {};
            const bool started = poll(&wait, 1, 60 * 1000) == 1 && read(ready[0], answer, sizeof answer - 1) > 0;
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
    }

    const std::string& Display() const { return display_; }

private:
    int first_;
    int end_;
    pid_t pid_ = -1;
    std::string display_;
};
