#pragma once
// What a shell command writes to its standard output, read to its end, for
// the tests whose peers are other programs (Python, node): a command that
// cannot start or that exits with a failure fails the test, with the note.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

inline std::string CommandOutput(const std::string& command, const std::string& failureNote)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[65536];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << failureNote;
    } else {
        ADD_FAILURE() << "cannot start " << command;
    }
    return output;
}
