#pragma once
// Runs a Python 3 script as an independent peer of a test: the standard
// library's own readers and writers (struct, configparser, zlib ...) stand
// for what other programs make of our files. The interpreter is the one the
// build found (LH_PYTHON3).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/support/CommandOutput.h"

namespace PythonPeer {

// Runs the script with the arguments (each quoted for the shell) and returns
// its standard output; the test fails when the interpreter does not exit 0.
inline std::string Run(const std::string& script, std::initializer_list<std::string> arguments = {})
{
    char path[] = "/tmp/lh_python_peer_XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    if (fd < 0) return std::string();
    close(fd);
    {
        std::ofstream out(path);
        out << script;
    }
    std::string command = std::string("PYTHONIOENCODING=utf-8 '") + LH_PYTHON3 + "' '" + path + "'";
    for (const std::string& argument : arguments) {
        std::string quoted;
        for (char c : argument) {
            if (c == '\'') {
                quoted += "'\\''";
            } else {
                quoted += c;
            }
        }
        command += " '" + quoted + "'";
    }
    std::string note = "python peer failed:\n";
    note += script;
    const std::string output = CommandOutput(command, note);
    unlink(path);
    return output;
}

} // namespace PythonPeer
