#!/usr/bin/env python3
"""Checks our property lists against Python's own reader and writer.

  plist_check.py check FILE xml|binary   exits 0 when FILE holds the sample, else prints what differs
  plist_check.py write FILE xml|binary   writes the sample
  plist_check.py nul FILE                writes a binary list whose ASCII text holds a NUL

The sample here and the one in PropertyListInteropTest.cpp must stay the same.
"""
import datetime
import plistlib
import sys


def sample(fmt, written_by_python=False):
    values = {
        "far future": datetime.datetime(2200, 6, 1),
        "far past": datetime.datetime(1800, 1, 1),
        "before 2001": datetime.datetime(1960, 3, 2, 12, 0, 0),
        "smallest": -(2**63),
        "largest": 2**63 - 1,
        "negative": -5,
        "text": "浦发银行 600000",
        "data": b"\x00\xff\x10",
        "real": 0.1,
        "yes": True,
        "list": [1, "a", {"inner": False}],
    }
    if fmt == "binary":
        # XML keeps whole seconds only.
        values["fraction before 2001"] = datetime.datetime(2000, 12, 31, 23, 59, 59, 500000)
        values["fraction long before 2001"] = datetime.datetime(1960, 3, 2, 12, 0, 0, 250000)
    if fmt == "binary" and written_by_python:
        # Our writer refuses a NUL in a text; our reader must read one written as UTF-16.
        values["text with nul"] = "中\x00文"
    return values


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "nul":
        with open(path, "wb") as f:
            plistlib.dump({"ascii": "a\x00b"}, f, fmt=plistlib.FMT_BINARY)
        return 0
    fmt = sys.argv[3]
    kind = plistlib.FMT_BINARY if fmt == "binary" else plistlib.FMT_XML
    if command == "write":
        with open(path, "wb") as f:
            plistlib.dump(sample(fmt, written_by_python=True), f, fmt=kind)
        return 0
    with open(path, "rb") as f:
        found = plistlib.load(f)
    expected = sample(fmt)
    differences = [k for k in sorted(set(found) | set(expected)) if found.get(k) != expected.get(k)]
    for key in differences:
        print(f"{key}: read {found.get(key)!r}, expected {expected.get(key)!r}")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
