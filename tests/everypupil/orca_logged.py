#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts Orca with its debug log written line by line, so a test can read
what it says while it runs.

  python3 orca_logged.py LOG_FILE PREFS_DIR

Orca's own start command buffers the log and refuses to start beside another
Orca of the same user (another test on the machine); this one does neither.
"""
import sys

sys.argv[0] = "orca-under-test"
from orca import debug  # noqa: E402

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", encoding="utf-8", buffering=1)

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
