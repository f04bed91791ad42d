#pragma once
// A Python 3 server a test starts as its network peer: the script binds
// 127.0.0.1 on a free port and prints the port on its first line; the
// server is killed when the object goes.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class PeerServer {
public:
    PeerServer(const std::string& script, std::vector<std::string> arguments = {})
    {
        int out[2];
        if (pipe(out) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            std::string python = LH_PYTHON3;
            argv.push_back(python.data());
            std::string path = script;
            argv.push_back(path.data());
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(python.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        // The first line is the port; a server that cannot start says nothing.
        FILE* reader = fdopen(out[0], "r");
        char line[64] = {};
        if (reader != nullptr && std::fgets(line, sizeof line, reader) != nullptr) port_ = std::atoi(line);
        if (reader != nullptr) std::fclose(reader);
        if (port_ <= 0) ADD_FAILURE() << "the peer server did not start: " << script;
    }
    ~PeerServer()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    PeerServer(const PeerServer&) = delete;
    PeerServer& operator=(const PeerServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& scheme, const std::string& path) const
    {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};
