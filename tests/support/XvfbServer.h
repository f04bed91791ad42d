#pragma once
// A virtual X server for tests that open real windows: started on the first
// free display number of a range, stopped when the object goes. Test groups
// that run at the same time use different ranges so they never race for one.

#include <fcntl.h>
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
            pid_ = fork();
            if (pid_ == 0) {
                const int null = open("/dev/null", O_WRONLY);
                if (null >= 0) {
                    dup2(null, STDOUT_FILENO);
                    dup2(null, STDERR_FILENO);
                }
                const std::string name = ":" + std::to_string(display);
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            if (pid_ < 0) return false;
            display_ = ":" + std::to_string(display);
            // Ready once the server's socket exists; a server that ends at
            // once lost the race for the number to another.
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
            for (int i = 0; i < 200; ++i) {
                if (access(socket.c_str(), F_OK) == 0) return true;
                int status = 0;
                if (waitpid(pid_, &status, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
                usleep(25 * 1000);
            }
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
