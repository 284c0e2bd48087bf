// Server programs as the tests start and look for them: run with a switch, and found by their
// program file and the registry folder of the test that started them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Runs the program with one argument and waits for it; its exit code, or -1.
int RunServerProgram(const std::string& program, const char* argument);
// The running processes of `program` whose environment holds XDG_CONFIG_HOME=`config`: each test
// has its own registry folder, which the servers it starts inherit.
std::vector<pid_t> ServerProcesses(const std::string& program, const std::string& config);
// True once no such process runs; false when `within` passes first.
bool NoServerWithin(const std::string& program, const std::string& config,
                    std::chrono::milliseconds within);
