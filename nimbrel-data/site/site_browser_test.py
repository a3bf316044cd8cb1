#!/usr/bin/env python3
"""The site of `nimbrel-data site` in a real browser: headless Chromium, driven over its DevTools protocol on a pipe
(--remote-debugging-pipe), which reads console messages, failed requests and the page's scroll width without a
driver or any package beyond Python.

    site_browser_test.py NIMBREL_DATA

A log of three years with a forecast journal is made in a temporary folder and its site written; one browser then
loads every page from file://. Each page loads with no console error, no failed request and every image drawn;
every link leads to a file of the site; at 1280 x 800, 390 x 844 and 320 x 640 the index and a month page are no
wider than the screen, with the month's table and chart shown; a month page prints on at most two pages of A4 and of
Letter without its navigation; the dark scheme changes the colours. With NIMBREL_SITE_SCREENSHOTS=DIR the
screenshots are kept there.

Exits 77 (skipped) when Chromium is not installed or cannot start here.
"""
import base64
import fcntl
import glob
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "testing"))
import site_log  # noqa: E402

SKIP = 77
VIEWPORTS = [(1280, 800), (390, 844), (320, 640)]
PAPERS = {"A4": (8.27, 11.69), "Letter": (8.5, 11.0)}
WAIT = 20  # seconds for any one answer of the browser


class Skip(Exception):
    pass


def find_chromium():
    for name in [os.environ.get("NIMBREL_CHROMIUM", ""), "chromium", "chromium-browser", "google-chrome"]:
        if name and shutil.which(name):
            return shutil.which(name)
    return None


class Browser:
    """One headless Chromium, spoken to over the DevTools pipe: commands on its descriptor 3, answers and events on
    its descriptor 4, each a JSON message ended by a NUL byte."""

    def __init__(self, chromium, profile):
        flags = ["--headless", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
                 "--no-first-run", "--disable-sync", "--disable-extensions", "--hide-scrollbars", "--mute-audio",
                 "--user-data-dir=" + profile, "--remote-debugging-pipe"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium does not start as root with its sandbox
        to_child_r, self.to_child = os.pipe()
        self.from_child, from_child_w = os.pipe()

        def pipes():
            # Above every descriptor first, so that neither lands on 3 or 4 before both are in place.
            high = [fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (to_child_r, from_child_w)]
            os.dup2(high[0], 3)
            os.dup2(high[1], 4)

        self.process = subprocess.Popen([chromium] + flags + ["about:blank"], preexec_fn=pipes, close_fds=False,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(to_child_r)
        os.close(from_child_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_child)
        os.close(self.from_child)

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.from_child], [], [], left)[0]:
                raise TimeoutError("the browser did not answer within %d s" % WAIT)
            chunk = os.read(self.from_child, 1 << 20)
            if not chunk:
                raise ConnectionError("the browser closed its DevTools pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self.to_child, data):]
        deadline = time.monotonic() + WAIT
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def wait_for(self, method):
        deadline = time.monotonic() + WAIT
        while True:
            for i, event in enumerate(self.events):
                if event["method"] == method:
                    return self.events.pop(i)
            answer = self._read_message(deadline)
            if "method" in answer:
                self.events.append(answer)

    def open_tab(self):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        for domain in ["Page", "Runtime", "Log", "Network"]:
            self.send(domain + ".enable")

    def load(self, url):
        """Loads `url` and gives back what went wrong on the way: console errors, exceptions, failed requests."""
        self.events = []
        self.send("Page.navigate", {"url": url})
        self.wait_for("Page.loadEventFired")
        self.evaluate("1")  # the events that came with the load are in
        problems = []
        for event in self.events:
            method, params = event["method"], event.get("params", {})
            if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert", "warning"):
                problems.append("console %s: %s" % (params["type"], params.get("args")))
            elif method == "Runtime.exceptionThrown":
                problems.append("exception: %s" % params.get("exceptionDetails"))
            elif method == "Log.entryAdded" and params["entry"].get("level") in ("error", "warning"):
                problems.append("log: %s" % params["entry"].get("text"))
            elif method == "Network.loadingFailed":
                problems.append("request failed: %s" % params.get("errorText"))
            elif method == "Network.requestWillBeSent" and not params["request"]["url"].startswith(("file:", "data:")):
                problems.append("request outside the site: %s" % params["request"]["url"])
        return problems

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")


def file_of(url):
    return urllib.request.url2pathname(urllib.parse.urlparse(url).path)


def check_page(browser, site, path, failures):
    url = "file://" + urllib.request.pathname2url(os.path.join(site, path))
    for problem in browser.load(url):
        failures.append("%s: %s" % (path, problem))
    state = browser.evaluate("""({
        links: Array.from(document.querySelectorAll('a[href]'), a => a.href),
        images: Array.from(document.images, i => [i.src, i.complete && i.naturalWidth > 0, i.alt]),
        scripts: document.scripts.length,
        styles: Array.from(document.styleSheets, s => s.href)})""")
    if state["scripts"]:
        failures.append("%s: holds a script" % path)
    for link in state["links"]:
        if not link.startswith("file:") or not os.path.isfile(file_of(link.split("#")[0])):
            failures.append("%s: the link %s leads to no file of the site" % (path, link))
    for src, drawn, alt in state["images"]:
        if not drawn or not alt:
            failures.append("%s: the image %s is %s" % (path, src, "not drawn" if not drawn else "without alt"))
    if [os.path.basename(file_of(s or "")) for s in state["styles"]] != ["style.css"]:
        failures.append("%s: the stylesheets are %s" % (path, state["styles"]))


def check_layout(browser, site, path, width, height, shots, failures):
    browser.send("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 800})
    browser.load("file://" + urllib.request.pathname2url(os.path.join(site, path)))
    state = browser.evaluate("""(() => {
        const shown = e => { if (!e) return false; const r = e.getBoundingClientRect(), s = getComputedStyle(e);
            return r.width > 0 && r.height > 0 && r.left >= 0 && r.left < innerWidth && s.visibility == 'visible'; };
        return {scroll: document.documentElement.scrollWidth, viewport: innerWidth,
                table: shown(document.getElementById('daily')), chart: shown(document.querySelector('figure img'))};
    })()""")
    where = "%s at %d x %d" % (path, width, height)
    # Against the screen's width, not the layout's: a page without its viewport is laid out 980 px wide on a phone.
    if state["scroll"] != width or state["viewport"] != width:
        failures.append("%s: scrolls sideways (%d px wide, laid out in %d)" % (where, state["scroll"],
                                                                               state["viewport"]))
    if not state["table"] or not state["chart"]:
        failures.append("%s: the month's table or chart is not shown (%s)" % (where, state))
    shot = browser.send("Page.captureScreenshot", {"format": "png"})["data"]
    name = "%s-%dx%d.png" % (path.replace("/", "-").replace(".html", ""), width, height)
    with open(os.path.join(shots, name), "wb") as f:
        f.write(base64.b64decode(shot))
    browser.send("Emulation.clearDeviceMetricsOverride")


def check_print(browser, site, path, failures):
    browser.load("file://" + urllib.request.pathname2url(os.path.join(site, path)))
    browser.send("Emulation.setEmulatedMedia", {"media": "print"})
    if browser.evaluate("getComputedStyle(document.querySelector('nav')).display") != "none":
        failures.append("%s: the navigation is printed" % path)
    browser.send("Emulation.setEmulatedMedia", {"media": ""})
    for paper, (width, height) in PAPERS.items():
        pdf = base64.b64decode(browser.send("Page.printToPDF", {"paperWidth": width, "paperHeight": height,
                                                                "preferCSSPageSize": True})["data"])
        pages = pdf.count(b"/Type /Page") - pdf.count(b"/Type /Pages")
        if not 1 <= pages <= 2:
            failures.append("%s: prints on %d pages of %s" % (path, pages, paper))


def check_dark(browser, site, failures):
    background = "getComputedStyle(document.body).backgroundColor"
    browser.load("file://" + urllib.request.pathname2url(os.path.join(site, "index.html")))
    light = browser.evaluate(background)
    browser.send("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
    dark = browser.evaluate(background)
    browser.send("Emulation.setEmulatedMedia", {"features": []})
    if light == dark:
        failures.append("the dark scheme keeps the background %s" % light)


def main():
    program = os.path.abspath(sys.argv[1])
    chromium = find_chromium()
    if not chromium:
        print("skipped: chromium is not installed (Debian package chromium)")
        return SKIP
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as work:
        log, site, profile = (os.path.join(work, name) for name in ("log", "site", "profile"))
        last_year, last_month, _ = site_log.write_log(log, 2021, 3)
        subprocess.run([program, "site", site, "--folder", log], check=True, stdout=subprocess.DEVNULL)
        shots = os.environ.get("NIMBREL_SITE_SCREENSHOTS") or os.path.join(work, "shots")
        os.makedirs(shots, exist_ok=True)
        pages = sorted(os.path.relpath(p, site) for p in glob.glob(os.path.join(site, "**", "*.html"),
                                                                    recursive=True))
        month = "%04d/%02d.html" % (last_year, last_month)
        browser = Browser(chromium, profile)
        failures = []
        try:
            try:
                browser.open_tab()
            except (TimeoutError, ConnectionError) as e:
                print("skipped: chromium cannot run here (%s)" % e)
                return SKIP
            for path in pages:
                check_page(browser, site, path, failures)
            for width, height in VIEWPORTS:
                for path in ["index.html", month]:
                    check_layout(browser, site, path, width, height, shots, failures)
            check_print(browser, site, month, failures)
            check_dark(browser, site, failures)
        finally:
            browser.close()
    for failure in failures:
        print("FAIL " + failure)
    print("%d pages checked in %.1f s" % (len(pages), time.monotonic() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
