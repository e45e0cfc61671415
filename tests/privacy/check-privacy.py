#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Privacy check: one whole run of a program under strace, driven by key presses; it must write
# no file and open no connection beyond the few the toolkit needs, each named below.
#   check-privacy.py anxiety|depression PROGRAM
# Run it on a display of its own (with-display.sh) and, for depression, beside a spooler
# (with-spooler), which takes the one printed key.
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

TIMEOUT = 20  # seconds to wait for any one screen
# A person sees a screen before pressing on it: the programs take no press that comes sooner
# than the desktop's double-click interval (the toolkit's 400 ms here) after a screen appeared.
READING = 0.5


def active_window_name():
    result = subprocess.run(["xdotool", "getactivewindow", "getwindowname"],
                            capture_output=True, text=True)
    return result.stdout.rstrip("\n") if result.returncode == 0 else None


def wait_for_screen(caption, program):
    """Waits until the screen with this caption is the active window."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        if program.poll() is not None:
            sys.exit(f"the program ended early, waiting for {caption!r}")
        if active_window_name() == caption:
            time.sleep(READING)
            return
        time.sleep(0.02)
    sys.exit(f"no screen {caption!r}; the active one is {active_window_name()!r}")


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def anxiety_run(program):
    title = "Тест Спилбергера-Ханина"
    wait_for_screen(title, program)
    keys("Return")  # "Начать"
    for first, last in ((1, 20), (21, 40)):
        wait_for_screen(title + " ", program)
        keys("Return")  # the instructions' OK
        for item in range(first, last + 1):
            wait_for_screen(f"{title} : Пункт № {item}", program)
            keys("Return")  # the first answer
    wait_for_screen(title + " - результат", program)
    keys("Return")  # OK
    wait_for_screen(title, program)
    keys("Tab", "Return")  # "Выход"


def depression_run(program):
    title = "Шкала Депрессии"
    wait_for_screen(title, program)
    keys("Return")  # "Начать"
    for item in range(1, 21):
        wait_for_screen(f"{title} : Пункт № {item}", program)
        keys("Return")  # the first answer
    wait_for_screen(title + " - результат", program)
    keys("Tab", "Return")  # "Ключ"
    wait_for_screen(title + " - подробнее", program)
    keys("Tab", "Return")  # "Печать"
    wait_for_screen("Печать", program)  # the print dialog, in the toolkit's Russian
    keys("Return")  # the dialog's OK: one job to the spooler's default queue
    wait_for_screen(title + " - подробнее", program)
    keys("Tab", "Tab", "Return")  # past the key's rows to "Ok"
    wait_for_screen(title, program)
    keys("Tab", "Return")  # "Выход"


RUNS = {"anxiety": anxiety_run, "depression": depression_run}


def allowed_writes(home, runtime):
    """Paths (folders end in '/') a run may create or write, and why."""
    return [
        (os.path.join(home, ".cache/fontconfig/"),
         "fontconfig's cache of the font folders, refreshed when it is stale"),
        (runtime, "XDG_RUNTIME_DIR itself: the toolkit makes sure it exists"),
        (runtime + "/", "XDG_RUNTIME_DIR, the session's runtime folder, for the toolkit's own use"),
        ("/dev/null", "the null device, opened for writing by libraries that discard output"),
    ]


def bus_socket(address):
    """The unix socket of a D-Bus address: a path, or an abstract name marked with '@'."""
    found = re.search(r"unix:(?:[^;]*,)?(path|abstract)=([^,;]*)", address or "")
    if not found:
        return None
    return ("@" if found.group(1) == "abstract" else "") + found.group(2)


def accessibility_bus():
    """The accessibility bus's address, as the session bus hands it out."""
    result = subprocess.run(
        ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
         "/org/a11y/bus", "org.a11y.Bus.GetAddress"], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else None


def allowed_listeners(runtime):
    """Unix socket paths a run may listen on, and why."""
    return [(runtime + "/",
             "the print dialog's relay to the spooler, in the private runtime folder")]


def allowed_sockets(display, cups, session_bus, a11y_bus, runtime):
    """Unix socket addresses a run may connect to, and why."""
    allowed = allowed_listeners(runtime) + [
        (f"@/tmp/.X11-unix/X{display}", "the X server of the display (abstract socket)"),
        (f"/tmp/.X11-unix/X{display}", "the X server of the display (its socket file)"),
    ]
    if cups:
        allowed.append((cups, "the print spooler, for the printed key (CUPS_SERVER)"))
        allowed.append(("/run/dbus/system_bus_socket",
                        "the D-Bus system bus: libcups asks Avahi there for network printers"))
        allowed.append(("/var/run/nscd/socket",
                        "glibc's name service cache: libcups looks up the user's name for a job"))
    if session_bus:
        allowed.append((session_bus, "the D-Bus session bus, where the accessibility bus is found"))
    if a11y_bus:
        allowed.append((a11y_bus,
                        "the accessibility bus, which screen readers read the screens on"))
    return allowed


WRITE_FLAGS = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND")
# openat(AT_FDCWD</dir>, "name", flags...) with -y: a descriptor shows its path in <...>.
OPEN = re.compile(r'^(\d+) +(?:open|openat|openat2)\((?:[^<,]*<([^>]*)>, )?"([^"]*)", ([^,)]*)')
CHANGE = re.compile(r'^(\d+) +(creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|'
                    r'link|linkat|symlink|symlinkat|truncate|chmod|fchmodat|chown|fchownat|'
                    r'utimensat|mknod|mknodat)\((.*)\) += (-?\d+)')
EXEC = re.compile(r'^\d+ +execve\(.*\) = 0$')
CONNECT = re.compile(r'^(\d+) +(connect|sendto|sendmsg|bind)\(\d+<[^>]*>, (.*)')


def within(path, allowed):
    return any(path == entry or (entry.endswith("/") and path.startswith(entry))
               for entry, _ in allowed)


def check(log, writes, sockets, listeners):
    faults = []
    programs = 0
    for line in log:
        if EXEC.match(line):
            programs += 1
            if programs > 1:
                faults.append(f"starts a program: {line.strip()}")
        elif match := OPEN.match(line):
            directory, name, flags = match.group(2), match.group(3), match.group(4)
            path = os.path.normpath(os.path.join(directory or "", name))
            if not WRITE_FLAGS.search(flags) or within(path, writes):
                continue
            faults.append(f"opens for writing {path}: {line.strip()}")
        elif match := CHANGE.match(line):
            directory = re.match(r'[^<"]*<([^>]*)>', match.group(3))
            paths = [os.path.normpath(os.path.join(directory.group(1) if directory else "", p))
                     for p in re.findall(r'"([^"]*)"', match.group(3))]
            if not all(within(p, writes) for p in paths):
                faults.append(f"changes {paths}: {line.strip()}")
        elif match := CONNECT.match(line):
            arguments = match.group(3)
            if match.group(2) == "bind":
                address = re.search(r'sun_path="([^"]*)"', arguments)
                if not address or not within(address.group(1), listeners):
                    faults.append(f"binds a socket: {line.strip()}")
            elif "sa_family=" not in arguments:
                continue  # on a socket already connected
            elif address := re.search(r'sun_path=(@?"[^"]*")', arguments):
                path = address.group(1).replace('"', "")
                if not within(path, sockets):
                    faults.append(f"connects to {path}: {line.strip()}")
            elif "AF_NETLINK" not in arguments:
                faults.append(f"connects out: {line.strip()}")
    return faults


def main():
    run, program = RUNS[sys.argv[1]], os.path.abspath(sys.argv[2])
    display = os.environ["DISPLAY"].lstrip(":").split(".")[0]
    runtime = os.path.realpath(os.environ["XDG_RUNTIME_DIR"])
    cups = os.environ.get("CUPS_SERVER")
    # On a desktop's session bus the accessibility bridge connects, as for a screen reader.
    session = "DBUS_SESSION_BUS_ADDRESS" in os.environ
    scratch = tempfile.mkdtemp(prefix="privacy-")
    try:
        home = os.path.join(scratch, "home")
        work = os.path.join(scratch, "work")
        os.makedirs(home)
        os.makedirs(work)
        log_path = os.path.join(scratch, "strace.log")
        environment = dict(os.environ, HOME=home)
        a11y_bus = None
        if session:
            # The accessibility bus runs before the program, as with a screen reader on.
            a11y_bus = accessibility_bus()
            if not a11y_bus:
                sys.exit("the session bus has no accessibility bus")
            environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        # The log goes outside the program's folders, so strace's own writes are not counted.
        program_run = subprocess.Popen(
            ["strace", "-f", "-qq", "-y", "-s", "256", "-e", "signal=none",
             "-e", "trace=%file,%network,execve", "-o", log_path, program],
            cwd=work, env=environment)
        try:
            run(program_run)
            program_run.wait(timeout=TIMEOUT)
        finally:
            if program_run.poll() is None:
                program_run.kill()
                program_run.wait()
        if program_run.returncode != 0:
            sys.exit(f"the program ended with {program_run.returncode}")
        with open(log_path, encoding="utf-8", errors="replace") as log:
            lines = log.readlines()
        writes = allowed_writes(home, runtime)
        sockets = allowed_sockets(display, cups,
                                  bus_socket(os.environ.get("DBUS_SESSION_BUS_ADDRESS")),
                                  bus_socket(a11y_bus), runtime)
        faults = check(lines, writes, sockets, allowed_listeners(runtime))
        for fault in faults:
            print(fault)
        leftovers = [os.path.join(d, f) for d, _, fs in os.walk(work) for f in fs]
        if leftovers:
            faults.append(f"left files in its working folder: {leftovers}")
        if faults:
            sys.exit(f"{len(faults)} writes or connections beyond the allowed ones")
        print(f"{len(lines)} traced calls; writes and connections only to the allowed places")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
