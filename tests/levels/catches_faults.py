#!/usr/bin/env python3
"""catches_faults.py FIXTURE: the module table check, run on a small tree that
breaks its table in every way the check knows, must name each fault at its
file and line (FIXTURE/expected.txt), and nothing else."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_levels  # noqa: E402


def main(fixture):
    expected = (fixture / "expected.txt").read_text(encoding="utf-8").splitlines()
    found = check_levels.check(fixture)
    status = 0
    for line in expected:
        if line not in found:
            print(f"not reported: {line}")
            status = 1
    for line in found:
        if line not in expected:
            print(f"reported, but not expected: {line}")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1])))
