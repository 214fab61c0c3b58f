#!/usr/bin/env python3
"""Logs the file events of one folder with their wall-clock times, until a stop file appears.

    file_events.py FOLDER LOG STOPFILE

Each line of LOG is "<seconds since the epoch> <event> <name>", the event one of open,
close-write, create, moved-to, moved-from, delete. Uses the kernel's inotify through libc,
so it sees every replacement of a file by rename, however quickly they follow one another.
"""
import ctypes
import os
import select
import struct
import sys
import time

EVENTS = {0x20: "open", 0x08: "close-write", 0x100: "create", 0x80: "moved-to", 0x40: "moved-from", 0x200: "delete"}


def main() -> int:
    folder, log_path, stop_path = sys.argv[1:4]
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    fd = libc.inotify_init1(os.O_NONBLOCK)
    if fd < 0:
        print("file_events.py: inotify_init1 failed", file=sys.stderr)
        return 2
    mask = 0
    for bit in EVENTS:
        mask |= bit
    if libc.inotify_add_watch(fd, folder.encode(), mask) < 0:
        print("file_events.py: cannot watch", folder, file=sys.stderr)
        return 2
    header = struct.Struct("iIII")
    with open(log_path, "w", encoding="utf-8") as log:
        log.write("ready\n")
        log.flush()
        while not os.path.exists(stop_path):
            readable, _, _ = select.select([fd], [], [], 0.1)
            if not readable:
                continue
            now = time.time()
            data = os.read(fd, 65536)
            at = 0
            while at + header.size <= len(data):
                _, event_mask, _, length = header.unpack_from(data, at)
                name = data[at + header.size : at + header.size + length].rstrip(b"\0").decode("utf-8", "replace")
                at += header.size + length
                for bit, event in EVENTS.items():
                    if event_mask & bit:
                        log.write(f"{now:.6f} {event} {name}\n")
            log.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
