#!/usr/bin/env python3
"""Decides payout requests in the operator's review page, in a real headless
Chromium, as an operator does: signs in with the admin token, then for each
action clicks approve, or types the reason and clicks reject, and confirms.

usage: review_page_driver.py ADMIN_URL TOKEN_FILE ACTION...   (ACTION: approve:ID | reject:ID:REASON)
The token is read from a file so that it never shows in a process list.
Exit code 0 when every action shows its notice, 77 when Chromium or Selenium is missing.
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from review_page_selenium_test import SKIP, browser  # noqa: E402


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    url, token_file, actions = sys.argv[1], sys.argv[2], sys.argv[3:]
    try:
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support.expected_conditions import staleness_of
        from selenium.webdriver.support.ui import WebDriverWait
    except ImportError:
        return SKIP
    if not shutil.which("chromium") or not shutil.which("chromedriver"):
        return SKIP
    token = open(token_file).read().strip()
    folder = tempfile.mkdtemp(prefix="rd-", dir=os.environ.get("TMPDIR"))
    driver = None
    try:
        driver = browser(folder)
        driver.get(url + "/admin/review")
        driver.find_element(By.ID, "name").send_keys("e2e-operator")
        driver.find_element(By.ID, "token").send_keys(token)
        driver.find_element(By.ID, "login").click()
        for action in actions:
            kind, _, rest = action.partition(":")
            wid, _, reason = rest.partition(":")
            if kind == "reject":
                driver.find_element(By.ID, "reason-" + wid).send_keys(reason)
            button = driver.find_element(By.ID, ("approve-" if kind == "approve" else "reject-") + wid)
            button.click()
            driver.switch_to.alert.accept()
            # The decision loads the next page: wait until this one has gone.
            WebDriverWait(driver, 20).until(staleness_of(button))
            notice = driver.find_element(By.ID, "notice").text
            expected = "marked as paid" if kind == "approve" else "refunded"
            if expected not in notice:
                print("[review_page_driver] %s: %s" % (action, notice), file=sys.stderr)
                return 1
        return 0
    except Exception as e:  # the caller prints the page state
        print("[review_page_driver] failed: %s" % e, file=sys.stderr)
        return 1
    finally:
        if driver:
            driver.quit()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
