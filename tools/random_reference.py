#!/usr/bin/env python3
"""Prints the first numbers of the engine's random stream for a seed, worked out here
independently of the C++ code (PCG32 seeded through splitmix64, Lemire's bounded
integers), for the pinned values in tests/engine/core/RandomTest.cpp."""
import sys

M64 = (1 << 64) - 1


def splitmix(x):
    x = (x + 0x9E3779B97F4A7C15) & M64
    x = ((x ^ (x >> 30)) * 0xBF58476D1CE4E5B9) & M64
    x = ((x ^ (x >> 27)) * 0x94D049BB133111EB) & M64
    return x ^ (x >> 31)


class Pcg32:
    def __init__(self, seed):
        self.state = splitmix(seed)
        self.next()

    def next(self):
        old = self.state
        self.state = (old * 6364136223846793005 + 1442695040888963407) & M64
        xorshifted = (((old >> 18) ^ old) >> 27) & 0xFFFFFFFF
        rot = old >> 59
        return ((xorshifted >> rot) | (xorshifted << ((32 - rot) & 31))) & 0xFFFFFFFF

    def below(self, n):
        m = self.next() * n
        if (m & 0xFFFFFFFF) < n:
            threshold = ((1 << 32) - n) % n
            while (m & 0xFFFFFFFF) < threshold:
                m = self.next() * n
        return m >> 32

    def range(self, lo, hi):
        return lo if hi <= lo else lo + self.below(hi - lo)


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    s = Pcg32(seed)
    print("raw:", ", ".join(f"{s.next()}u" for _ in range(4)))
    print("dice 1..6:", ", ".join(str(s.range(1, 7)) for _ in range(6)))


if __name__ == "__main__":
    main()
