#!/usr/bin/env python3
"""Three of the interpreter's benchmark programs (programs/fib.script,
masked_sum.script, build_text.script) in Python, to compare
the interpreter's times with python3's on the same machine."""

import statistics
import time


def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)


def masked_sum():
    s = 0
    for i in range(10000000):
        s += i & 7
    return s


def build_text():
    t = ""
    for i in range(20000):
        t += str(i)
    return len(t)


PROGRAMS = [
    ("fib(30)", lambda: fib(30), 832040),
    ("sum of i & 7", masked_sum, 35000000),
    ("text of 20000 numbers", build_text, 88890),
]


def main():
    for name, run, expected in PROGRAMS:
        times = []
        for _ in range(3):
            start = time.perf_counter()
            result = run()
            times.append(time.perf_counter() - start)
            assert result == expected, (name, result)
        print(f"{name}: median {statistics.median(times) * 1000:.1f} ms")


if __name__ == "__main__":
    main()
