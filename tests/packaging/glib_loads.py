# SPDX-License-Identifier: GPL-3.0-or-later
# Loads each desktop entry the way GLib-based menus do: an entry whose Exec
# does not parse or names no existing program is dropped from the menu.
import sys

from gi.repository import Gio

failed = False
for path in sys.argv[1:]:
    try:
        info = Gio.DesktopAppInfo.new_from_filename(path)
    except TypeError:
        info = None
    if info is None:
        print(f"GLib does not load {path}")
        failed = True
    else:
        print(f"GLib loads {path}: {info.get_commandline()}")
sys.exit(1 if failed else 0)
