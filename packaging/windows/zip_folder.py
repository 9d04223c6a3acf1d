#!/usr/bin/env python3
"""Packs a folder into a zip that is the same bytes whenever the folder's files are: the entries
in name order under the folder's own name, each with the time SOURCE_DATE_EPOCH gives (the last
commit's) and the same permissions.

zip_folder.py FOLDER ZIP
"""

import os
import sys
import time
import zipfile


def main(folder, target):
    stamp = time.gmtime(int(os.environ.get("SOURCE_DATE_EPOCH", "315532800")))
    # The zip format counts its times from 1980.
    date_time = max(stamp[:6], (1980, 1, 1, 0, 0, 0))
    base = os.path.basename(os.path.normpath(folder))
    names = []
    for root, dirs, files in os.walk(folder):
        names += [os.path.relpath(os.path.join(root, f), folder) for f in files]
    partial = target + ".part"
    with zipfile.ZipFile(partial, "w") as z:
        for name in sorted(n.replace(os.sep, "/") for n in names):
            info = zipfile.ZipInfo(f"{base}/{name}", date_time)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0
            info.external_attr = 0
            with open(os.path.join(folder, name), "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)
    os.replace(partial, target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
