#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Starts Debian's Orca with a preferences folder of its own:  start-orca.py PREFS_DIR [DEBUG_FILE]
# Orca's own launcher ends or refuses to run beside every other Orca of the same user, and
# names its process "orca" so that theirs would do the same to it; this one does neither.
# It starts Orca as the launcher of the release installed does: Orca 43 (Debian 12) reaches its
# settings manager through the screen reader's module, Orca 48 (Debian 13) loads its managers
# first, the settings manager last, and the screen reader only once the settings are active.
import sys

PREFS_DIR = sys.argv[1]
DEBUG_FILE = sys.argv[2] if len(sys.argv) > 2 else None
sys.argv = ["orca-under-test"]

from orca import debug, orca_platform  # noqa: E402

MAJOR = int(orca_platform.version.split(".")[0])


def main(prefs_dir):
    if DEBUG_FILE:
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(DEBUG_FILE, "w", buffering=1)
    if MAJOR < 48:
        from orca import orca
        manager = orca.getSettingsManager()
        manager.activate(prefs_dir, {})
        sys.path.insert(0, manager.getPrefsDir())
    else:
        from orca import script_manager, settings_manager  # noqa: F401, in the launcher's order
        manager = settings_manager.get_manager()
        manager.activate(prefs_dir, {})
        sys.path.insert(0, manager.get_prefs_dir())
        from orca import orca
    return orca.main()


if __name__ == "__main__":
    sys.exit(main(PREFS_DIR))
