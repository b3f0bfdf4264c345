#!/usr/bin/env python3
"""Prints, for every path whose speed we hold against a floor, its time as a
ratio to the floor's: CPU time (user + system, all processes of the command)
beside wall time, medians of RUNS runs taken in alternating turns, so that a
load that comes and goes weighs on both sides alike. With a second build
folder (the "before"), both builds are run turn by turn and printed side by
side.

Usage: bench/ratio-table.py [BUILD] [--before=BUILD] [--runs=N] [--size=MiB]
                            [--long-line=MiB] [--rows=REGEX]
BUILD is a build folder (default: build); a folder that holds the programs
directly (such as an installed bin/) does as well. --rows keeps the rows
whose path matches REGEX (anywhere in it), and skips making the inputs only
the others need."""
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def programs(folder):
    folder = os.path.abspath(folder)
    return os.path.join(folder, "bin") if os.path.isdir(os.path.join(folder, "bin")) else folder


class Sample:
    def __init__(self, cpu, wall, peak_kib):
        self.cpu, self.wall, self.peak_kib = cpu, wall, peak_kib


def run_command(command, env=None):
    """One run of a shell command, its output thrown away."""
    start = time.perf_counter()
    child = subprocess.Popen(["sh", "-c", command], stdout=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"failed ({status}): {command}")
    # wait4 counts the shell's whole tree: the shell waits for each of them.
    return Sample(usage.ru_utime + usage.ru_stime, wall, usage.ru_maxrss)


def task_cpu(pid):
    """Nanoseconds on the CPU so far, all threads of the process."""
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return total


def run_until_idle(argv, env):
    """A window program from its start until it has been idle for 0.25 s:
    the CPU it took and when it last ran, then it is ended."""
    start = time.perf_counter()
    child = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    last_cpu, last_change = 0, start
    while time.perf_counter() - last_change < 0.25:
        time.sleep(0.005)
        cpu = task_cpu(child.pid)
        if cpu > last_cpu + 100_000:  # a tenth of a millisecond is idling
            last_cpu, last_change = cpu, time.perf_counter()
        if child.poll() is not None:
            sys.exit(f"ended early: {argv}")
    child.send_signal(signal.SIGTERM)
    child.wait()
    return Sample(last_cpu / 1e9, last_change - start, 0)


def google_benchmark(binary, name_pattern):
    """The CPU and real time of the first benchmark matching the pattern,
    in seconds, or None when the binary has none."""
    if not os.path.exists(binary):
        return None
    names = subprocess.run([binary, "--benchmark_list_tests"], capture_output=True, text=True,
                           env=gui_env(None)).stdout.split()
    matching = [n for n in names if re.fullmatch(name_pattern, n)]
    if not matching:
        return None
    subprocess.run([binary, f"--benchmark_filter=^{re.escape(matching[0])}$",
                    "--benchmark_out=benchmark.json", "--benchmark_out_format=json"],
                   capture_output=True, env=gui_env(None), check=True)
    with open("benchmark.json") as f:
        result = json.load(f)["benchmarks"][0]
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[result.get("time_unit", "ns")]
    return Sample(result["cpu_time"] * scale, result["real_time"] * scale, 0)


def window_paths(folder, runs):
    """The window benchmark's rows, each path in a process of its own against
    the bare editor's load: {"F9": (cpu, wall), ...}, or None when the build
    has no such benchmark."""
    binary = os.path.join(folder, "window_paths_bench")
    if not os.path.exists(binary):
        return None
    output = subprocess.run([binary, str(runs)], capture_output=True, text=True,
                            env=gui_env(None), check=True).stdout
    rows = {}
    for match in re.finditer(r"^(F5|F9|Ctrl\+F9) / bare editor loading\s+([\d.]+)x\s+([\d.]+)x",
                             output, re.MULTILINE):
        rows[match.group(1)] = (float(match.group(2)), float(match.group(3)))
    return rows


def x_server(env):
    """An Xvfb server and the environment that uses it, or no server and
    the offscreen platform when there is no Xvfb."""
    if not shutil.which("Xvfb"):
        return None, env
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        display = f.readline().strip()
    return server, dict(env, DISPLAY=":" + display, QT_QPA_PLATFORM="xcb")


def gui_env(config_home):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    if config_home:
        env["XDG_CONFIG_HOME"] = config_home
    return env


class Row:
    def __init__(self, title, target, numerator, denominator, peak=False):
        self.title, self.target = title, target
        self.numerator, self.denominator, self.peak = numerator, denominator, peak


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    options = dict(a[2:].split("=", 1) for a in sys.argv[1:] if a.startswith("--") and "=" in a)
    builds = [("after", programs(args[0] if args else "build"))]
    if "before" in options:
        builds.insert(0, ("before", programs(options["before"])))
    runs = int(options.get("runs", 7))
    size = int(options.get("size", 64))
    long_line = int(options.get("long-line", 256))
    pattern = re.compile(options.get("rows", ""))
    work = tempfile.mkdtemp()
    try:
        os.chdir(work)
        table(builds, runs, size, long_line, lambda title: pattern.search(title) is not None)
    finally:
        shutil.rmtree(work)


def table(builds, runs, size, long_line, wanted):
    newest = builds[-1][1]
    cli = os.path.join(newest, "quotary-cli")
    four_times = f"--reverse, {4 * size} MiB of text / {size} MiB (4x the bytes)"
    one_line = f"one {long_line} MiB line: from a pipe / from the file"
    one_line_items = "--reverse, 4x the declarations on one line / 1x (1M)"
    subprocess.run([sys.executable, os.path.join(HERE, "make-sql-text.py"), str(size), "text.txt"],
                   check=True)
    if wanted(four_times):
        subprocess.run([sys.executable, os.path.join(HERE, "make-sql-text.py"), str(4 * size),
                        "text4.txt"], check=True)
    with open("settings.ini", "w") as f:
        f.write("[Config]\r\n")
    for text, declaration in (("text.txt", "decl.pas"), ("text4.txt", "decl4.pas")):
        if os.path.exists(text):
            with open(declaration, "wb") as out:
                subprocess.run([cli, "--settings=settings.ini", text], stdout=out, check=True)
    if wanted(one_line):
        # One line of long_line MiB, SQL-like words without a line break.
        with open("text.txt", "rb") as f:
            words = f.read(1 << 20).replace(b"\r", b" ").replace(b"\n", b" ")
        with open("line.txt", "wb") as f:
            for _ in range(long_line):
                f.write(words)
    if wanted(one_line_items):
        # Declarations one after another on one line, as a unit squeezed
        # into one: the reader must not go back over the line for each.
        for count, name in ((1 << 20, "items.pas"), (4 << 20, "items4.pas")):
            with open(name, "wb") as f:
                f.write(b"S = 'x'; " * count)
    config = os.path.abspath("config")
    os.makedirs(config, exist_ok=True)
    mib = lambda name: os.path.getsize(name) / (1 << 20)

    def q(*args):
        return lambda bin: " ".join([f"'{bin}/quotary-cli'", "--settings=settings.ini", *args])

    floor = lambda command: (lambda bin: command)
    rows = [
        Row(f"quotary-cli on the {size} MiB text / tr -d '\\r'", "<= 1.5",
            q("text.txt"), floor("tr -d '\\r' <text.txt"), peak=True),
        Row("  --max-literal=80 --escape=non-ascii / tr", "<= 1.8",
            q("--max-literal=80 --escape=non-ascii text.txt"), floor("tr -d '\\r' <text.txt")),
        Row("  --template='{ %s }' / tr", "<= 2.5",
            q("--template='{ %s }' text.txt"), floor("tr -d '\\r' <text.txt"), peak=True),
        Row(f"--reverse on the {mib('decl.pas'):.0f} MiB declaration / the way there", "<= 1.0",
            q("--reverse decl.pas"), q("text.txt")),
        Row(four_times, "<= 4.2",
            q("--reverse decl4.pas"), q("--reverse decl.pas")),
        Row("cat declaration | quotary-cli --reverse / tr on it", "<= 2.0",
            lambda bin: "cat decl.pas | " + q("--reverse")(bin), floor("tr -d '\\r' <decl.pas"),
            peak=True),
        Row(one_line, "<= 1.5",
            lambda bin: "cat line.txt | " + q()(bin), q("line.txt"), peak=True),
        Row(one_line_items, "<= 4.5",
            q("--reverse items4.pas"), q("--reverse items.pas")),
    ]
    bare = os.path.join(newest, "bare_window")
    print(f"{runs} runs each, medians; CPU = user + system time of every process;"
          f" peak = largest resident size.\n")
    header = f"{'path':<60} {'target':>7}"
    for name, _ in builds:
        header += f" | {name + ' CPU':>10} {'wall':>6} {'peak MiB':>8}"
    print(header)
    for row in (row for row in rows if wanted(row.title)):
        samples = {name: ([], []) for name, _ in builds}
        for _ in range(runs):
            for name, folder in builds:
                samples[name][0].append(run_command(row.numerator(folder)))
                samples[name][1].append(run_command(row.denominator(folder)))
        line = f"{row.title:<60} {row.target:>7}"
        for name, _ in builds:
            line += ratio_cells(*samples[name], row.peak)
        print(line, flush=True)

    # The window: Generate and the way back against the bare editor's load,
    # from the window benchmarks, and the start against a bare window.
    window_rows = [
        (f"F9 on the 64 MiB text / the bare editor loading it", "<= 1.2",
         ("generate_bench", r"BM_Generate64MiB/0.*"), ("pane_bench", r"BM_Load_Floor.*")),
        ("Ctrl+F9 on the declaration / the same floor", "<= 1.3",
         ("generate_bench", r"BM_.*(Declaration|Reverse|TextFrom).*"),
         ("pane_bench", r"BM_Load_Floor.*")),
    ]
    for title, target, (num_bin, num_name), (den_bin, den_name) in window_rows:
        if not wanted(title):
            continue
        line = f"{title:<60} {target:>7}"
        for name, folder in builds:
            num = google_benchmark(os.path.join(folder, num_bin), num_name)
            den = google_benchmark(os.path.join(folder, den_bin), den_name)
            if num is None or den is None:
                line += f" | {'no benchmark':>26}"
            else:
                line += ratio_cells([num], [den], False)
        print(line, flush=True)
    # The same paths timed inside the window's process, key to idle, where
    # the build has that benchmark.
    path_rows = [("F9", "F9, key to idle, in a process of its own / the same floor", "<= 1.2"),
                 ("Ctrl+F9", "Ctrl+F9, key to idle, in a process of its own / the same", "<= 1.3")]
    path_rows = [row for row in path_rows if wanted(row[1])]
    paths = {name: window_paths(folder, runs) if path_rows else None for name, folder in builds}
    for key, title, target in path_rows:
        line = f"{title:<60} {target:>7}"
        for name, _ in builds:
            if paths[name] is None or key not in paths[name]:
                line += f" | {'no benchmark':>26}"
            else:
                cpu, wall = paths[name][key]
                line += f" | {cpu:9.2f}x {wall:5.2f}x {'':8}"
        print(line, flush=True)
    start_title = "empty window shown and idle / a bare editor window"
    if os.path.exists(bare) and wanted(start_title):
        # On an X server of its own where there is one: the window system
        # asks for what offscreen never draws, such as the window's icon.
        server, env = x_server(gui_env(config))
        samples = {name: ([], []) for name, _ in builds}
        try:
            for _ in range(runs):
                for name, folder in builds:
                    window = [os.path.join(folder, "quotary")]
                    samples[name][0].append(run_until_idle(window, env))
                    samples[name][1].append(run_until_idle([bare], env))
        finally:
            if server:
                server.terminate()
                server.wait()
        where = "on Xvfb" if server else "offscreen"
        line = f"{start_title:<60} {'<= 1.25':>7}"
        for name, _ in builds:
            line += ratio_cells(*samples[name], False)
        print(line)
        for name, _ in builds:
            cpu = statistics.median(s.cpu for s in samples[name][0]) * 1000
            floor_cpu = statistics.median(s.cpu for s in samples[name][1]) * 1000
            print(f"  {name}: {cpu:.0f} ms CPU against {floor_cpu:.0f} ms ({where})")


def ratio_cells(numerators, denominators, peak):
    cpu = statistics.median(s.cpu for s in numerators) / statistics.median(
        s.cpu for s in denominators)
    wall = statistics.median(s.wall for s in numerators) / statistics.median(
        s.wall for s in denominators)
    peak_cell = f"{max(s.peak_kib for s in numerators) / 1024:8.1f}" if peak else f"{'':8}"
    return f" | {cpu:9.2f}x {wall:5.2f}x {peak_cell}"


if __name__ == "__main__":
    main()
