// The program game_change starts in the relaunch tests: it writes what it
// was given (arguments, working folder, the inherited block's window fields,
// descriptors left open) to the file $LH_GAMECHANGE_REPORT, then, given
// "--take-over", raises the block's counter as a game does after its first
// frame; otherwise it waits past the starting process's deadline.

#include <dirent.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    const char* reportPath = std::getenv("LH_GAMECHANGE_REPORT");
    const char* handle = std::getenv("CORVANE_RUNNER_BLOCK_HANDLE");
    if (reportPath == nullptr || handle == nullptr) return 2;
    const int fd = static_cast<int>(std::strtol(handle, nullptr, 16));
    auto* block = static_cast<unsigned char*>(mmap(nullptr, 136, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    if (block == MAP_FAILED) return 3;
    auto field = [&](int offset) {
        int value = 0;
        std::memcpy(&value, block + offset, sizeof value);
        return value;
    };
    bool takeOver = false;
    std::string report;
    for (int i = 1; i < argc; ++i) {
        report += std::string("arg=") + argv[i] + "\n";
        if (std::strcmp(argv[i], "--take-over") == 0) takeOver = true;
    }
    char cwd[4096] = {};
    if (getcwd(cwd, sizeof cwd) != nullptr) report += std::string("cwd=") + cwd + "\n";
    report += "size=" + std::to_string(field(8)) + "x" + std::to_string(field(12)) + "\n";
    report += "position=" + std::to_string(field(16)) + "," + std::to_string(field(20)) + "\n";
    // The starting process writes the new process's id once it has started it.
    for (int i = 0; i < 5000 && field(80) != getpid(); ++i) usleep(1000);
    report += "pid-written=" + std::to_string(field(80) == getpid() ? 1 : 0) + "\n";
    int others = 0;
    if (DIR* folder = opendir("/proc/self/fd")) {
        while (dirent* entry = readdir(folder)) {
            const int n = std::atoi(entry->d_name);
            if (entry->d_name[0] == '.' || n <= 2 || n == fd || n == dirfd(folder)) continue;
            ++others;
        }
        closedir(folder);
    }
    report += "other-descriptors=" + std::to_string(others) + "\n";
    if (FILE* out = std::fopen(reportPath, "w")) {
        std::fputs(report.c_str(), out);
        std::fclose(out);
    }
    if (takeOver) {
        int counter = field(88) + 1;
        std::memcpy(block + 88, &counter, sizeof counter);
        return 0;
    }
    sleep(10);
    return 0;
}
