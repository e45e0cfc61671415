#!/usr/bin/python3
# Starts Debian's Orca with a preferences folder of its own:  start-orca.py PREFS_DIR [DEBUG_FILE]
# Orca's own launcher ends or refuses to run beside every other Orca of the same user, and
# names its process "orca" so that theirs would do the same to it; this one does neither.
import sys

PREFS_DIR = sys.argv[1]
DEBUG_FILE = sys.argv[2] if len(sys.argv) > 2 else None
sys.argv = ["orca-under-test"]

from orca import debug, orca  # noqa: E402


def main(prefs_dir):
    if DEBUG_FILE:
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(DEBUG_FILE, "w", buffering=1)
    manager = orca.getSettingsManager()
    manager.activate(prefs_dir, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main(PREFS_DIR))
