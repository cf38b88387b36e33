#!/usr/bin/env python3
"""Fails when the content generators no longer make the packages that ship.

content/generators/*.py lay the packages' JSON out; people also edit the JSON by hand. Each
generator is run into a scratch folder (TRILANE_CONTENT_OUT), and every package it writes must
match content/packages/ file for file, byte for byte. Run with the source root as the only
argument (ctest does); prints each difference and exits 1 if there is any.
"""
import filecmp
import os
import pathlib
import subprocess
import sys
import tempfile


def differences(made, shipped):
    """Paths (relative to made) that differ between the two package trees, or exist in only one,
    for the packages found in made."""
    found = []
    for package in sorted(p.parent for p in made.glob("*/*/package.json")):
        rel = package.relative_to(made)
        theirs = shipped / rel
        mine = {f.relative_to(package) for f in package.rglob("*") if f.is_file()}
        ship = {f.relative_to(theirs) for f in theirs.rglob("*") if f.is_file()} if theirs.is_dir() else set()
        for f in sorted(mine ^ ship):
            found.append(f"{rel / f}: only {'made' if f in mine else 'shipped'}")
        for f in sorted(mine & ship):
            if not filecmp.cmp(package / f, theirs / f, shallow=False):
                found.append(f"{rel / f}: differs")
    return found


def main(root):
    generators = sorted((root / "content" / "generators").glob("*.py"))
    found = []
    with tempfile.TemporaryDirectory() as scratch:
        out = pathlib.Path(scratch)
        env = dict(os.environ, TRILANE_CONTENT_OUT=str(out))
        for script in generators:
            if script.name == "common.py":
                continue
            run = subprocess.run([sys.executable, str(script)], env=env, capture_output=True, text=True)
            if run.returncode != 0:
                found.append(f"{script.name} failed: {run.stderr.strip()}")
        if not any(out.glob("*/*/package.json")):
            found.append("the generators wrote no package")
        found += differences(out, root / "content" / "packages")
    for line in found:
        print(line)
    if found:
        print("Rerun the generators (python3 content/generators/NAME.py) or carry the hand edit into them.")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
