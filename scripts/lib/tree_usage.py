#!/usr/bin/env python3
"""CPU share and proportional memory of a process and all its descendants.

PSS shares each library page among every process that maps it, on the whole
machine: other programs using Qt WebEngine at the same time lower it (and
turn the tree's private library pages into shared ones). Its anonymous
memory (heaps, stacks, the script engine's heap) does not depend on them;
"alone" is the PSS the tree would have by itself (see alone_kib).

  tree_usage.py PID SECONDS                 one window: CPU % of one core, PSS
  tree_usage.py PID SECONDS --every N       a line every N seconds until SECONDS

CPU is read from /proc/PID/stat (user + system ticks, with the ticks of
children already reaped), PSS from /proc/PID/smaps_rollup, for the process
PID (the program) and, apart, for its descendants (the browser processes).
"""
import os
import struct
import sys
import time

TICKS = os.sysconf("SC_CLK_TCK")


def children_map():
    kids = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        kids.setdefault(ppid, []).append(int(entry))
    return kids


def tree(root):
    kids = children_map()
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(kids.get(pid, []))
    return found


def ticks(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return None
    fields = stat[stat.rindex(")") + 2:].split()
    # utime, stime, cutime, cstime are fields 14..17 (1-based) of the line.
    return sum(int(x) for x in fields[11:15])


def rollup_kib(pid):
    """PSS and anonymous memory of the process, in KiB."""
    pss = anonymous = 0
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    pss = int(line.split()[1])
                elif line.startswith("Anonymous:"):
                    anonymous += int(line.split()[1])
    except OSError:
        pass
    return pss, anonymous


def snapshot(root):
    pids = tree(root)
    return {pid: ticks(pid) for pid in pids if ticks(pid) is not None}


def cpu_share(before, after, seconds, only=None):
    used = 0
    for pid, now in after.items():
        if only is None or pid == only:
            used += now - before.get(pid, 0)
    return 100.0 * used / TICKS / seconds


def alone_kib(pids):
    """What the tree's PSS would be with no other process on the machine
    mapping its pages: the number of distinct physical pages its processes
    map (each page's shares add up to one when only the tree maps it).
    Needs root for the page frame numbers; None without."""
    frames = set()
    page = os.sysconf("SC_PAGE_SIZE")
    for pid in pids:
        try:
            ranges = []
            with open(f"/proc/{pid}/smaps") as f:
                current = None
                for line in f:
                    fields = line.split()
                    if "-" in fields[0] and not fields[0].endswith(":"):
                        low, high = (int(x, 16) for x in fields[0].split("-"))
                        current = (low, high)
                    elif fields[0] == "Rss:" and current and int(fields[1]) > 0:
                        ranges.append(current)
            with open(f"/proc/{pid}/pagemap", "rb") as pagemap:
                for low, high in ranges:
                    pagemap.seek(low // page * 8)
                    data = pagemap.read((high - low) // page * 8)
                    for (entry,) in struct.iter_unpack("<Q", data):
                        if entry >> 63 and entry & ((1 << 55) - 1):
                            frames.add(entry & ((1 << 55) - 1))
        except OSError:
            continue
    return len(frames) * page // 1024 if frames else None


def memory(root):
    """PSS of the program, PSS of the rest of the tree, anonymous memory of
    the tree, in MiB."""
    pids = tree(root)
    sizes = {pid: rollup_kib(pid) for pid in pids}
    program = sizes.get(root, (0, 0))[0]
    browser = sum(pss for pid, (pss, _) in sizes.items() if pid != root)
    anonymous = sum(a for _, a in sizes.values())
    alone = alone_kib(pids)
    return program / 1024, browser / 1024, anonymous / 1024, alone / 1024 if alone else None, len(pids)


def main():
    root, seconds = int(sys.argv[1]), float(sys.argv[2])
    every = float(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[3] == "--every" else seconds
    start = time.monotonic()
    while time.monotonic() - start < seconds - 0.5:
        if not os.path.exists(f"/proc/{root}"):
            sys.exit("the program has ended")
        before, t0 = snapshot(root), time.monotonic()
        time.sleep(every)
        after, t1 = snapshot(root), time.monotonic()
        program, browser, anonymous, alone, count = memory(root)
        minute = (t1 - start) / 60
        print(f"{minute:6.1f} min  cpu {cpu_share(before, after, t1 - t0):5.2f} % of a core "
              f"(program {cpu_share(before, after, t1 - t0, root):.2f})  "
              f"pss {program + browser:6.1f} MiB (program {program:.1f}, browser {browser:.1f}; "
              f"anonymous {anonymous:.1f}; alone {'%.1f' % alone if alone else '?'}; {count} processes)", flush=True)


if __name__ == "__main__":
    main()
