#!/usr/bin/python3
"""The web page in a real browser: build/web served on 127.0.0.1, Debian's Chromium headless
driven by chromium-driver. The QA bot's run and a touch script give the headless runner's trace;
a reload of the same profile keeps the money; real touches flick a marble; a script's screenshot
is saved as PNG with nothing an error on the console; a bad option is one line. Ends with the line 'N passed, N failed'."""
import base64
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PAGE = os.path.join(ROOT, "build", "web")
BINARY = os.environ.get("BF_BINARY", os.path.join(ROOT, "build", "dev", "app", "brackenfall"))
SCRIPTS = os.path.join(ROOT, "tests", "web", "scripts")
# Fixed-clock runs take a frame per animation frame: about a second of game time a second.
RUN_LIMIT = 240


class Server:
    """The page with the test's scripts beside it, served by scripts/serve-web on a free port."""

    def __init__(self, scripts=SCRIPTS, extra=()):
        self.dir = tempfile.mkdtemp(prefix="bf-web-")
        for name in os.listdir(PAGE):
            if name != "scripts":
                os.symlink(os.path.join(PAGE, name), os.path.join(self.dir, name))
        shutil.copytree(scripts, os.path.join(self.dir, "scripts"))
        for path in extra:
            os.symlink(path, os.path.join(self.dir, os.path.basename(path)))
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(ROOT, "scripts", "serve-web"), self.dir],
            env={**os.environ, "PORT": "0", "HOST": "127.0.0.1"}, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if " at " not in line:
            raise RuntimeError("serve-web did not start: " + line)
        self.url = line.split(" at ")[1].strip()

    def close(self):
        self.process.terminate()
        self.process.wait(10)
        shutil.rmtree(self.dir, ignore_errors=True)


def open_browser(profile, size="360,640", downloads=None):
    options = webdriver.ChromeOptions()
    if downloads:
        options.add_experimental_option("prefs", {
            "download.default_directory": downloads, "download.prompt_for_download": False,
            "profile.default_content_setting_values.automatic_downloads": 1})
    options.binary_location = "/usr/bin/chromium"
    flags = ["--headless=new", "--enable-unsafe-swiftshader", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic",
             "--disable-dev-shm-usage", "--user-data-dir=" + profile, "--window-size=" + size]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    for flag in flags:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def console_text(entry):
    """A console line's text: the message is 'SOURCE LINE:COLUMN "TEXT"', TEXT quoted as JSON."""
    parts = entry["message"].split(" ", 2)
    if len(parts) < 3:
        return entry["message"]
    try:
        return json.loads(parts[2])
    except ValueError:
        return parts[2]


def play(driver, url, limit=RUN_LIMIT):
    """Loads the page and waits for its run to end. Returns (title, console lines)."""
    driver.get_log("browser")
    driver.get(url)
    lines = []
    start = time.time()
    while time.time() - start < limit:
        time.sleep(0.5)
        lines += [console_text(e) for e in driver.get_log("browser")]
        if driver.title.startswith("brackenfall: ended"):
            break
    lines += [console_text(e) for e in driver.get_log("browser")]
    return driver.title, lines


def trace_of(lines):
    return [line for line in lines if isinstance(line, str) and line.startswith('{"t":')]


def headless(args, script=None):
    """The headless runner's trace for the same options, on a fresh data folder."""
    work = tempfile.mkdtemp(prefix="bf-headless-")
    try:
        command = [BINARY, "--headless", "--data-dir", os.path.join(work, "data"), "--trace",
                   os.path.join(work, "trace.jsonl")] + args
        if script:
            command += ["--script", os.path.join(SCRIPTS, script)]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL,
                       env={**os.environ, "HOME": work})
        with open(os.path.join(work, "trace.jsonl")) as f:
            return f.read().splitlines()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return f"line {i + 1}:\n  page:     {x}\n  headless: {y}"
    return f"lengths {len(a)} and {len(b)}"


def check_trace(page, expected):
    assert page == expected, "the page's trace differs from the headless one at " + \
        first_difference(page, expected)


def kill_browser(driver, profile):
    """Ends the browser as a crash or the system would: every process of the profile killed."""
    found = subprocess.run(["pgrep", "-f", "--user-data-dir=" + profile], capture_output=True,
                           text=True).stdout.split()
    for pid in found:
        try:
            os.kill(int(pid), signal.SIGKILL)
        except ProcessLookupError:
            pass
    try:
        driver.quit()
    except Exception:
        pass


def test_bot_and_reload(server, profile):
    """The QA bot through two challenges gives the headless trace; the browser killed right
    after, the same profile shows the money earned."""
    driver = open_browser(profile)
    try:
        title, lines = play(driver, server.url + "?seed=7&autoplay=win&challenges=2&fixed-clock&trace=console")
        assert title == "brackenfall: ended 0", title
        kill_browser(driver, profile)
        expected = headless(["--seed", "7", "--autoplay", "win", "--challenges", "2"])
        check_trace(trace_of(lines), expected)
        money = [l for l in expected if '"key":"Money"' in l][-1]
        assert '"value":100' in money, money
        # The same profile again: the store in the browser has what the first run saved.
        driver = open_browser(profile)
        title, lines = play(driver, server.url + "?seed=7&fixed-clock&until=0.5&trace=console")
        assert title == "brackenfall: ended 0", title
        logs = [json.loads(l).get("text") for l in trace_of(lines)]
        assert "Money: 100.000000" in logs, [l for l in logs if l and l.startswith("Money")]
    finally:
        driver.quit()


def test_touch_script(server, profile):
    """A script's press and release flick the marble in, as headless."""
    driver = open_browser(profile)
    try:
        query = "?open-scene=5&seed=7&until=7&fixed-clock&script=marbles-flick.script&trace=console"
        title, lines = play(driver, server.url + query)
        assert title == "brackenfall: ended 0", title
        expected = headless(["--open-scene", "5", "--seed", "7", "--until", "7"],
                            "marbles-flick.script")
        check_trace(trace_of(lines), expected)
        assert '"ev":"end","fail":false' in "\n".join(expected)
    finally:
        driver.quit()


def touch(driver, kind, points):
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def test_browser_touches(server, profile):
    """Real touches on the canvas, on the real clock: a tap starts the marbles and lets the
    page's audio run, a flick (down and up a fifth of a second later) drops the first one into
    the hole, and its roll is traced as heard."""
    driver = open_browser(profile)
    try:
        driver.get(server.url + "?open-scene=5&seed=7&until=15&trace=console")
        time.sleep(2.5)
        box = driver.execute_script(
            "const r = document.getElementById('canvas').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];")
        at = lambda x, y: [{"x": box[0] + x * box[2], "y": box[1] + y * box[3], "id": 1}]
        touch(driver, "touchStart", at(0.5, 0.5))
        time.sleep(0.1)
        touch(driver, "touchEnd", [])
        time.sleep(1.0)
        audio = driver.execute_script(
            "const c = Module.bfAudioContext; return c ? c.state : 'no audio context';")
        assert audio == "running", audio
        touch(driver, "touchStart", at(0.5, 0.6))
        time.sleep(0.2)
        touch(driver, "touchEnd", [])
        lines = []
        start = time.time()
        while time.time() - start < 60 and not driver.title.startswith("brackenfall: ended"):
            time.sleep(0.5)
            lines += [console_text(e) for e in driver.get_log("browser")]
        lines += [console_text(e) for e in driver.get_log("browser")]
        trace = trace_of(lines)
        assert driver.title == "brackenfall: ended 0", driver.title
        ends = [l for l in trace if '"ev":"end"' in l]
        assert ends and '"fail":false' in ends[0], ends or trace[-5:]
        assert any('"name":"marble_roll"' in l for l in trace), "no marble_roll traced"
    finally:
        driver.quit()


def png_size(data):
    """A PNG's width and height, from its header."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", data[:8]
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def test_screenshot_and_a_clean_console(server, profile):
    """A script's screenshot saves the frame as PNG: a download named after the path, the same
    picture on the page by its path, as big as the canvas's drawing buffer, not one flat colour.
    Nothing on the way is an error on the console (the page asks its server only for what the
    build ships)."""
    downloads = tempfile.mkdtemp(prefix="bf-downloads-")
    driver = open_browser(profile, downloads=downloads)
    try:
        driver.get_log("browser")
        driver.get(server.url + "?seed=7&fixed-clock&script=screenshot.script&trace=console")
        entries = []
        start = time.time()
        while time.time() - start < 60 and not driver.title.startswith("brackenfall: ended"):
            time.sleep(0.5)
            entries += driver.get_log("browser")
        entries += driver.get_log("browser")
        assert driver.title == "brackenfall: ended 0", driver.title
        errors = [e["message"] for e in entries if e["level"] == "SEVERE"]
        assert not errors, errors
        logs = [json.loads(l).get("text") for l in trace_of([console_text(e) for e in entries])]
        assert "screenshot shots/start-menu.png saved" in logs, [l for l in logs if l and "screenshot" in l]
        url = driver.execute_script("return (Module.bfScreenshots || {})['shots/start-menu.png'];")
        assert url and url.startswith("data:image/png;base64,"), str(url)[:40]
        data = base64.b64decode(url.split(",", 1)[1])
        canvas = driver.execute_script(
            "const c = document.getElementById('canvas'); return [c.width, c.height];")
        assert png_size(data) == tuple(canvas), (png_size(data), canvas)
        assert len(data) > 2000, "a flat picture: " + str(len(data))
        saved = os.path.join(downloads, "start-menu.png")
        for _ in range(20):
            if os.path.isfile(saved):
                break
            time.sleep(0.25)
        with open(saved, "rb") as f:
            assert f.read() == data, "the download is the same picture"
    finally:
        driver.quit()
        shutil.rmtree(downloads, ignore_errors=True)


def test_bad_option(server, profile):
    """A bad option is one line on the console and on the page, and the run ends with 2."""
    driver = open_browser(profile)
    try:
        title, lines = play(driver, server.url + "?seed=seven", 30)
        assert title == "brackenfall: ended 2", title
        said = [l for l in lines if isinstance(l, str) and l.startswith("brackenfall: ")]
        assert len(said) == 1, said
        shown = driver.find_element("id", "message").text
        assert shown == said[0], (shown, said)
    finally:
        driver.quit()


def main():
    if not os.path.isfile(os.path.join(PAGE, "index.html")):
        sys.exit("browser test: no page in build/web (make web)")
    tests = [test_bot_and_reload, test_touch_script, test_browser_touches,
             test_screenshot_and_a_clean_console, test_bad_option]
    only = sys.argv[1:]
    server = Server()
    passed = failed = 0
    try:
        for test in tests:
            if only and test.__name__ not in only:
                continue
            profile = tempfile.mkdtemp(prefix="bf-profile-")
            begun = time.time()
            try:
                test(server, profile)
                passed += 1
                print(f"PASS {test.__name__} ({time.time() - begun:.0f} s)", flush=True)
            except Exception:
                failed += 1
                print(f"FAIL {test.__name__} ({time.time() - begun:.0f} s)", flush=True)
                traceback.print_exc()
            finally:
                shutil.rmtree(profile, ignore_errors=True)
    finally:
        server.close()
    print(f"browser: {passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
