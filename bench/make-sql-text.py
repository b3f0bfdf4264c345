#!/usr/bin/env python3
"""Writes an SQL-like text of about SIZE MiB to OUT: apostrophes, tabs,
trailing blanks, empty lines and a few CR LF line ends, about 40 bytes a line.
With a third argument "utf8", some words hold characters beyond ASCII."""
import random
import sys

def main():
    size = int(sys.argv[1]) * 1024 * 1024
    out = sys.argv[2]
    rng = random.Random(1)
    words = ["select", "name", "from", "users", "where", "O'Brien", "it's", "and",
             "id", "=", "42", "order", "by", "'x'", "null", "join", "on", "t.id"]
    if len(sys.argv) > 3 and sys.argv[3] == "utf8":
        words += ["Müller", "'Café'", "€", "naïve", "Grüße", "“quoted”", "😀"]
    lines = []
    for _ in range(4096):
        kind = rng.random()
        if kind < 0.08:
            lines.append("")
        else:
            indent = "\t" * rng.randint(0, 2) + " " * rng.randint(0, 3)
            body = " ".join(rng.choice(words) for _ in range(rng.randint(5, 11)))
            tail = rng.choice(["", "", "  ", "\t", " \t "])
            lines.append(indent + body + tail)
    ends = ["\n"] * 15 + ["\r\n"]
    block = "".join(line + ends[i % len(ends)] for i, line in enumerate(lines)).encode()
    with open(out, "wb") as f:
        written = 0
        while written + len(block) <= size:
            f.write(block)
            written += len(block)
        f.write(block[: block.rfind(b"\n", 0, size - written) + 1])

main()
