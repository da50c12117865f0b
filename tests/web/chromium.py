"""A headless Chromium for the browser tests: one a class (OneChromium), started by the
class's first test and given to each test after it as new (fresh_tab), rather than a
browser started for every test."""

import shutil
import tempfile
import unittest
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def start(flags, metrics=None):
    """Chromium with `flags` and a new, empty profile. `metrics` (the arguments of
    Emulation.setDeviceMetricsOverride) is the page's size in every tab; None leaves it
    the window's."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="primer-chromium-")
    for f in list(flags) + ["--user-data-dir=" + profile]:
        options.add_argument(f)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.profile = profile
    driver.metrics = metrics
    # Every origin the browser is sent to, so that fresh_tab() can clear what each kept.
    driver.origins = set()
    visit = driver.get

    def get(url):
        parts = urllib.parse.urlsplit(url)
        if parts.scheme in ("http", "https"):
            driver.origins.add("%s://%s" % (parts.scheme, parts.netloc))
        visit(url)

    driver.get = get
    fit_page(driver)
    return driver


def fit_page(driver):
    if driver.metrics:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", driver.metrics)


def fresh_tab(driver):
    """The browser as a test's own again, without starting another: one new tab (no page,
    no script added to new documents, the page's size as at the start), and nothing kept
    of any origin visited before: storage, caches, service workers, the HTTP cache, unread
    console lines."""
    old = driver.window_handles
    driver.switch_to.new_window("tab")
    tab = driver.current_window_handle
    for handle in old:
        driver.switch_to.window(handle)
        driver.close()
    driver.switch_to.window(tab)
    for origin in sorted(driver.origins):
        driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
    driver.origins.clear()
    driver.execute_cdp_cmd("Network.clearBrowserCache", {})
    driver.get_log("browser")
    fit_page(driver)


def quit_browser(driver):
    driver.quit()
    shutil.rmtree(driver.profile, ignore_errors=True)


class OneChromium(unittest.TestCase):
    """One Chromium a class, from the class's browser() (by default start(flags)), that
    each test gets as self.driver, new (fresh_tab); no tests of its own."""

    flags = ()

    @classmethod
    def browser(cls):
        return start(cls.flags)

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.chromium = None

    @classmethod
    def tearDownClass(cls):
        if cls.chromium:
            quit_browser(cls.chromium)
            cls.chromium = None
        super().tearDownClass()

    def setUp(self):
        super().setUp()
        cls = type(self)
        if cls.chromium is None:
            cls.chromium = cls.browser()
        else:
            fresh_tab(cls.chromium)
        self.driver = cls.chromium
