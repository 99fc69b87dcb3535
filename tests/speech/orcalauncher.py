"""Runs the installed Orca (/usr/bin/orca) unchanged but for two things that the check needs:

- Orca refuses to start while any other Orca of the same user runs anywhere on the machine (it
  asks pgrep), and a machine that runs the tests may well have one on another desktop; this
  Orca talks only to its own private buses, so it is told that there is none.
- Orca's debug file is written through a block buffer, so a line may reach the file seconds
  after Orca spoke; the check reads the file while Orca runs, so it is opened line-buffered.

Arguments are Orca's own."""

import builtins
import sys

ORCA = "/usr/bin/orca"


def line_buffered_open(path, mode="r", *args, **kwargs):
    if "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return builtins.open(path, mode, *args, **kwargs)


def main():
    with open(ORCA, encoding="utf-8") as f:
        source = f.read()
    launcher = {"__name__": "orca_launcher", "__file__": ORCA, "open": line_buffered_open}
    exec(compile(source, ORCA, "exec"), launcher)
    launcher["otherOrcas"] = lambda: []
    sys.argv[0] = ORCA
    return launcher["main"]()


if __name__ == "__main__":
    sys.exit(main())
