#!/usr/bin/env python3
"""Processor time of each CTest test of a build folder.

    scripts/test_cpu.py <build folder> [-R <regex>] [-j <slots>] [-o <file>]

Runs the tests CTest lists (with their commands, working folders, environment
and PROCESSORS as CTest would give them), at most <slots> parallel slots busy
at once, and prints each test's user + system CPU seconds (its own and those
of every process it waited for: the playbacks a replay forks) beside its wall
time, the costliest first, then the sums. CTest itself reports wall time
alone, which on a loaded machine says little of what a test costs a CI
machine with fewer cores. The sanitizer settings come from the caller's
environment, as for ctest. -o writes the table to a file as well.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import time


def list_tests(build, pattern):
    shown = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                           check=True, capture_output=True, text=True).stdout
    tests = []
    for test in json.loads(shown)["tests"]:
        name = test["name"]
        if pattern and not re.search(pattern, name):
            continue
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        environment = dict(os.environ)
        for entry in properties.get("ENVIRONMENT", []):
            key, _, value = entry.partition("=")
            environment[key] = value
        tests.append({
            "name": name,
            "command": test["command"],
            "cwd": properties.get("WORKING_DIRECTORY", build),
            "env": environment,
            "slots": int(properties.get("PROCESSORS", 1)),
            "timeout": float(properties.get("TIMEOUT", 1500)),
        })
    return tests


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("-R", dest="pattern", default="")
    parser.add_argument("-j", dest="slots", type=int, default=3)
    parser.add_argument("-o", dest="output", default="")
    args = parser.parse_args()

    tests = list_tests(args.build, args.pattern)
    if not tests:
        print("no test matches", file=sys.stderr)
        return 1
    waiting = list(tests)
    running = {}  # pid -> (test, start, log)
    results = []
    busy = 0
    while waiting or running:
        # Start what fits; a test wider than the slots runs alone.
        started = True
        while started and waiting:
            started = False
            for test in waiting:
                width = min(test["slots"], args.slots)
                if busy + width <= args.slots:
                    log = open(os.devnull, "w")
                    process = subprocess.Popen(test["command"], cwd=test["cwd"], env=test["env"],
                                               stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
                    # The Popen is kept: one dropped while its process runs
                    # is reaped by the subprocess module itself, which would
                    # take the exit status and the usage from os.wait4 below.
                    running[process.pid] = (test, time.monotonic(), log, width, process)
                    busy += width
                    waiting.remove(test)
                    started = True
                    break
        pid, status, usage = os.wait4(-1, 0)
        if pid not in running:
            continue
        test, start, log, width, process = running.pop(pid)
        process.returncode = status
        log.close()
        busy -= width
        wall = time.monotonic() - start
        cpu = usage.ru_utime + usage.ru_stime
        passed = os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0
        results.append((cpu, wall, test["name"], passed))
        print(f"{cpu:9.1f} {wall:8.1f} {'' if passed else 'FAILED '}{test['name']}", flush=True)

    results.sort(reverse=True)
    lines = ["  CPU s   wall s  test"]
    lines += [f"{cpu:9.1f} {wall:8.1f} {'' if ok else 'FAILED '}{name}" for cpu, wall, name, ok in results]
    total_cpu = sum(r[0] for r in results)
    lines.append(f"{len(results)} tests: {total_cpu / 60:.1f} CPU min, "
                 f"{sum(1 for r in results if not r[3])} failed")
    text = "\n".join(lines) + "\n"
    print(text, end="")
    if args.output:
        with open(args.output, "w") as out:
            out.write(text)
    return 0 if all(r[3] for r in results) else 1


if __name__ == "__main__":
    sys.exit(main())
