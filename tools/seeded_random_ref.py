#!/usr/bin/env python3
"""Reference values for the game's seeded generator (src/base/seeded_random.cpp).

Room layouts, fire spots, fire sizes and kinds and the forest all come from this
generator, so its sequence must never drift. This script runs the subtractive
generator with Python's unbounded integers, independently of the C++ code, and prints
the tables pasted into tests/base/seeded_random_test.cpp.

Seed handling matches the game: a negative seed counts by its absolute value (the
smallest int, whose absolute value does not fit an int, counts as the largest), and
161803398 - seed is brought back into 0..M-1 by adding M, so seeds above 161803398
keep every state entry in range.

Usage: tools/seeded_random_ref.py            print the C++ tables
       tools/seeded_random_ref.py --unfolded show what a seed above 161803398 does
                                             without the fold (values leave [0, 1))
"""
import math
import sys

M = 2**31 - 1
INT_MIN = -(2**31)


class Ref:
    def __init__(self, seed, fold=True):
        if seed < 0:
            seed = M if seed == INT_MIN else -seed
        mj = 161803398 - seed
        if fold and mj < 0:
            mj += M
        e = [0] * 56
        e[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            e[ii] = mk
            mk = mj - mk
            if mk < 0:
                mk += M
            mj = e[ii]
        for _ in range(4):
            for i in range(1, 56):
                e[i] -= e[1 + (i + 30) % 55]
                if e[i] < 0:
                    e[i] += M
        self.e = e
        self.a = 0
        self.b = 21

    def raw(self):
        self.a = 1 if self.a + 1 >= 56 else self.a + 1
        self.b = 1 if self.b + 1 >= 56 else self.b + 1
        r = self.e[self.a] - self.e[self.b]
        if r == M:
            r = M - 1
        if r < 0:
            r += M
        self.e[self.a] = r
        return r

    def next_double(self):
        return self.raw() / M

    def next(self, n):
        return math.floor(self.next_double() * n)


SEEDS = [0, 1, 7, 42, 138, 980, 12345, 99998, 161803398, 161803399, 1000000000, 2000000000,
         2147483647, -5, -2147483648]
# Sample numbers (1-based) checked for every seed: the start, the first wrap of both
# cursors (35 and 56), and far into the sequence.
PICKS = [1, 2, 3, 34, 35, 55, 56, 57, 100, 1000, 10000]


def main():
    if "--unfolded" in sys.argv:
        for seed in (200000000, 2000000000, 2147483647):
            g = Ref(seed, fold=False)
            vals = [g.next_double() for _ in range(2000)]
            bad = [v for v in vals if not 0 <= v < 1]
            print(f"seed {seed} unfolded: {len(bad)} of 2000 values outside [0, 1),"
                  f" min {min(vals)!r} max {max(vals)!r}")
        return
    print("// {seed, {raw sample at each of PICKS}}")
    print("// PICKS = {" + ", ".join(map(str, PICKS)) + "}")
    for s in SEEDS:
        g = Ref(s)
        got = {}
        for k in range(1, max(PICKS) + 1):
            r = g.raw()
            if k in PICKS:
                got[k] = r
        print(f"    {{{s}, {{" + ", ".join(str(got[k]) for k in PICKS) + "}},")
    print()
    print("// first twelve Next(n) for seed 7 and n = 4, 5, 7, 100, 1000")
    for n in (4, 5, 7, 100, 1000):
        g = Ref(7)
        print(f"    {{{n}, {{" + ", ".join(str(g.next(n)) for _ in range(12)) + "}},")
    print()
    print("// first four NextDouble for seed 42, printed exactly (repr round-trips)")
    g = Ref(42)
    print("    " + ", ".join(repr(g.next_double()) for _ in range(4)))


if __name__ == "__main__":
    main()
