#!/usr/bin/env python3
"""The operator's payout review page in a real headless Chromium.

Starts a real economy server on a fresh SQLite file in a temporary folder,
makes two payout requests and two withdrawals of scratch cash through the
enciphered protocol, then signs in to the review page, approves one request
of each kind and rejects the other with a reason, and checks what the
player's records, balances and the audit trail say.

usage: review_page_selenium_test.py ECONOMY_SERVER [--screenshot PNG]
"""
import argparse
import json
import os
import secrets
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

SKIP = 77
APP_ID = "com.test.wordsearch"


def rc4_hex(text, key):
    box = list(range(256))
    j = 0
    for i in range(256):
        j = (j + box[i] + key[i % len(key)]) % 256
        box[i], box[j] = box[j], box[i]
    out = bytearray()
    i = j = 0
    for byte in text:
        i = (i + 1) % 256
        j = (j + box[i]) % 256
        box[i], box[j] = box[j], box[i]
        out.append(byte ^ box[(box[i] + box[j]) % 256])
    return out.hex().upper()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    def __init__(self, binary, folder):
        self.pass_phrase = "review-" + secrets.token_hex(8)
        self.token = secrets.token_hex(16)
        self.port, self.admin_port = free_port(), free_port()
        config = {
            "passPhrase": self.pass_phrase,
            "adminToken": self.token,
            "listen": "127.0.0.1:%d" % self.port,
            "adminListen": "127.0.0.1:%d" % self.admin_port,
            "database": "sqlite:" + os.path.join(folder, "economy.db"),
            "initScore": 10000,
            "tasks": [],
            "events": [],
            "redpacketList": [{"type": 1, "amount": 0.35, "score": 3500}],
            # One round all day whose one kind of card always pays 1.50 yuan of scratch cash.
            "scratch": {
                "withdrawCents": [100],
                "requireBoundAccount": False,
                "rounds": [{"beginHour": 0, "intervalHour": 24, "stock": {"2": 5}}],
                "cards": [{"type": 2, "prizes": [{"cate": 3, "count": 150, "weight": 1}]}],
            },
        }
        path = os.path.join(folder, "economy-server.json")
        with open(path, "w") as f:
            json.dump(config, f)
        self.log = open(os.path.join(folder, "server.log"), "w")
        self.process = subprocess.Popen([binary, "--config", path], stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.time() + 10
        while time.time() < deadline:
            try:
                with socket.create_connection(("127.0.0.1", self.admin_port), timeout=0.2):
                    with socket.create_connection(("127.0.0.1", self.port), timeout=0.2):
                        return
            except OSError:
                if self.process.poll() is not None:
                    raise RuntimeError("the economy server stopped at start")
                time.sleep(0.05)
        raise RuntimeError("the economy server did not open its ports")

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.log.close()

    def post(self, path, fields):
        data = urllib.parse.urlencode({"data": rc4_hex(json.dumps(fields).encode(), self.pass_phrase.encode())})
        with urllib.request.urlopen("http://127.0.0.1:%d%s" % (self.port, path), data.encode(), timeout=5) as r:
            return json.loads(r.read())

    def admin(self, path):
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.admin_port, path),
                                         headers={"Authorization": "Bearer " + self.token})
        with urllib.request.urlopen(request, timeout=5) as r:
            return json.loads(r.read())

    def admin_post(self, path):
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.admin_port, path), b"",
                                         headers={"Authorization": "Bearer " + self.token})
        try:
            with urllib.request.urlopen(request, timeout=5) as r:
                return r.status
        except urllib.error.HTTPError as e:
            return e.code

    @property
    def page(self):
        return "http://127.0.0.1:%d/admin/review" % self.admin_port


def browser(folder):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for flag in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--window-size=1400,1000",
                 "--user-data-dir=" + os.path.join(folder, "chromium-profile")):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    service = Service(executable_path=shutil.which("chromedriver"), log_path=os.path.join(folder, "driver.log"))
    driver = webdriver.Chrome(service=service, options=options)
    driver.implicitly_wait(20)
    return driver


def wait_text(driver, by, value, expected, exact=False, timeout=20):
    """True once the element shows the text. A click that submits a form
    returns before the next page is there, and a loaded machine makes that
    gap long: the old page (or none) is what a lookup finds until then."""
    from selenium.common.exceptions import NoSuchElementException, StaleElementReferenceException
    deadline = time.monotonic() + timeout
    while True:
        try:
            text = driver.find_element(by, value).text
            if (text == expected) if exact else (expected in text):
                return True
        except (NoSuchElementException, StaleElementReferenceException):
            pass
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def scratch_withdrawals(server, common):
    """Two cards of 1.50 yuan claimed and two withdrawals of 1 yuan asked: their payout ids."""
    rounds = server.post("/getscratchdata.php", common)["scratchList"]
    running = [r["scratchId"] for r in rounds if r["status"] == 1]
    check(running, "no running scratch round: %r" % rounds)
    for _ in range(2):
        card = server.post("/scratchcard.php", dict(common, type=2, scratchId=running[0]))
        check(card.get("result") == "success", "no scratch card: %r" % card)
        prize = server.post("/claimscratchprize.php", dict(common, scratchId=running[0], isDouble=False))
        check(prize.get("result") == "success", "the scratch prize was not paid: %r" % prize)
    for _ in range(2):
        taken = server.post("/redeemscratch.php", dict(common, type=1))
        check(taken.get("result") == "success", "a scratch withdrawal was refused: %r" % taken)
    check(abs(taken["amount"] - 1.0) < 1e-9, "the withdrawals do not take their cash: %r" % taken)
    pending = server.admin("/admin/scratch/payouts?status=pending")["payouts"]
    return sorted(p["id"] for p in pending)


def decide_scratch(driver, server, common, ids):
    """The scratch withdrawals in their own section: one approved, one rejected and refunded."""
    from selenium.webdriver.common.by import By

    check(len(ids) == 2, "the scratch withdrawals are not pending: %r" % ids)
    paid, refused = ids
    driver.get(server.page)
    row = driver.find_element(By.ID, "scratch-%d" % paid).text
    check("1.00 CNY" in row and "paid before 0" in row, "the scratch row misses amount or history: " + row)

    driver.find_element(By.ID, "reject-scratch-%d" % refused).click()
    check(wait_text(driver, By.CSS_SELECTOR, "#scratch-%d .hint" % refused, "reason"),
          "no hint for the missing reason of a scratch rejection")
    driver.find_element(By.ID, "approve-scratch-%d" % paid).click()
    driver.switch_to.alert.accept()
    check(wait_text(driver, By.ID, "notice", "marked as paid"), "no notice after approving scratch cash")
    driver.find_element(By.ID, "reason-scratch-%d" % refused).send_keys("Duplicate account")
    driver.find_element(By.ID, "reject-scratch-%d" % refused).click()
    driver.switch_to.alert.accept()
    check(wait_text(driver, By.ID, "notice", "refunded"), "no notice after rejecting scratch cash")
    check(driver.find_elements(By.ID, "scratch-empty"), "the scratch queue is not empty after both decisions")
    check(wait_text(driver, By.CSS_SELECTOR, "#d-scratch-%d .status" % paid, "paid", exact=True),
          "the approved scratch withdrawal is not shown paid")
    decided = driver.find_element(By.ID, "d-scratch-%d" % refused).text
    check("Olga" in decided and "Duplicate account" in decided, "who and why are not shown: " + decided)

    # A second decision of the same request changes nothing.
    again = server.admin_post("/admin/scratch/payouts/approve?id=%d" % refused)
    check(again == 409, "a decided scratch withdrawal was decided again: %r" % again)

    records = server.post("/getredeemscratchrecord.php", common)["recordList"]
    check([r["resultCode"] for r in records] == [2, 0], "scratch records: %r" % records)
    # 3.00 won, 2.00 asked, 1.00 refunded.
    amount = server.post("/getscratchdata.php", common)["amount"]
    check(abs(amount - 2.0) < 1e-9, "the scratch refund is not exact: %r" % amount)
    payouts = {p["id"]: p for p in server.admin("/admin/scratch/payouts?status=all")["payouts"]}
    check(payouts[paid]["status"] == "approved" and payouts[paid]["decidedBy"] == "Olga" and
          payouts[paid]["decidedAt"] > 0, "who and when are not recorded: %r" % payouts[paid])
    actions = [(a["actor"], a["action"], a["target"]) for a in server.admin("/admin/actions")["actions"]]
    check(actions[:2] == [("Olga", "scratch-reject", refused), ("Olga", "scratch-approve", paid)],
          "scratch audit trail: %r" % actions)


def run(binary, folder, screenshot):
    from selenium.webdriver.common.by import By

    server = Server(binary, folder)
    driver = None
    try:
        login = server.post("/login.php", {"appId": APP_ID, "deviceId": "dev-review", "version": "1.0",
                                           "channel": ""})
        common = {"appId": APP_ID, "deviceId": "dev-review", "sid": login["sid"]}
        for _ in range(2):
            reply = server.post("/redeem.php", dict(common, type=1, openId="player@example.com", unionId="", way=4))
            check(reply.get("retCode") == 0, "a payout request was refused: %r" % reply)
        check(reply["score"] == 3000, "the two requests do not hold their points: %r" % reply)
        scratch_ids = scratch_withdrawals(server, common)

        driver = browser(folder)
        driver.get(server.page)
        driver.find_element(By.ID, "name").send_keys("Olga")
        driver.find_element(By.ID, "token").send_keys("not-the-token")
        driver.find_element(By.ID, "login").click()
        check(wait_text(driver, By.ID, "login-error", "not right"), "a wrong token was not refused")

        driver.find_element(By.ID, "name").send_keys("Olga")
        driver.find_element(By.ID, "token").send_keys(server.token)
        driver.find_element(By.ID, "login").click()
        check(wait_text(driver, By.ID, "actor", "Olga", exact=True), "the page does not show the operator")
        cookies = {c["name"]: c for c in driver.get_cookies()}
        session = cookies.get("ws_review")
        check(session and session.get("httpOnly") and session.get("sameSite") == "Strict",
              "the session cookie is not HttpOnly and SameSite=Strict: %r" % cookies)
        check(server.token not in session["value"], "the cookie holds the admin token")
        check(driver.execute_script("return document.cookie") == "", "the page's script can read the session")
        row = driver.find_element(By.ID, "w-1").text
        check("0.35 USD" in row and "player@example.com" in row, "the queue row misses amount or address: " + row)
        driver.implicitly_wait(0)
        flags = driver.find_element(By.ID, "w-1").find_elements(By.CLASS_NAME, "flag")
        driver.implicitly_wait(20)
        check(not flags,
              "a request to the account's own address is flagged: " + row)
        if screenshot:
            driver.save_screenshot(screenshot)

        # A rejection without a reason stays in the page.
        driver.find_element(By.ID, "reject-2").click()
        check(wait_text(driver, By.CSS_SELECTOR, "#w-2 .hint", "reason"), "no hint for the missing reason")

        driver.find_element(By.ID, "approve-1").click()
        driver.switch_to.alert.accept()
        check(wait_text(driver, By.ID, "notice", "marked as paid"), "no notice after approving")
        driver.find_element(By.ID, "reason-2").send_keys("Address not verified")
        driver.find_element(By.ID, "reject-2").click()
        driver.switch_to.alert.accept()
        check(wait_text(driver, By.ID, "notice", "refunded"), "no notice after rejecting")
        check(driver.find_elements(By.ID, "queue-empty"), "the queue is not empty after both decisions")
        check(wait_text(driver, By.CSS_SELECTOR, "#d-1 .status", "paid", exact=True), "request 1 is not shown paid")

        # A form without the session's CSRF token is refused, even with the session cookie.
        forged = urllib.request.Request(server.page + "/decide", urllib.parse.urlencode(
            {"id": "1", "action": "reject", "reason": "x"}).encode(), headers={"Cookie": "ws_review=" + session["value"]})
        try:
            urllib.request.urlopen(forged, timeout=5)
            check(False, "a decision without the CSRF token was accepted")
        except urllib.error.HTTPError as e:
            check(e.code == 403, "a forged decision got %d" % e.code)

        records = server.post("/getredeemrecord.php", common)["recordList"]
        check([r["status"] for r in records] == ["rejected", "paid"], "records: %r" % records)
        check(records[0]["reason"] == "Address not verified", "the reason is not in the record")
        player = server.admin("/admin/player?appId=%s&deviceId=dev-review" % APP_ID)
        check(player["score"] == 6500 and player["ledgerSum"] == 6500, "the refund is not exact: %r" % player)
        actions = [(a["actor"], a["action"], a["target"]) for a in server.admin("/admin/actions")["actions"]]
        check(actions[:3] == [("Olga", "reject", 2), ("Olga", "approve", 1), ("Olga", "sign-in", 0)],
              "audit trail: %r" % actions)
        check(("Olga", "sign-in-refused", 0) in actions, "the refused sign-in is not audited")

        decide_scratch(driver, server, common, scratch_ids)
    finally:
        if driver:
            driver.quit()
        server.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("server")
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    try:
        import selenium  # noqa: F401
    except ImportError:
        print("[review_page_selenium_test] python3-selenium is not installed; skipped")
        return SKIP
    if not shutil.which("chromium") or not shutil.which("chromedriver"):
        print("[review_page_selenium_test] chromium and chromium-driver are not installed; skipped")
        return SKIP
    folder = tempfile.mkdtemp(prefix="review-page-", dir=os.environ.get("TMPDIR"))
    try:
        run(os.path.abspath(args.server), folder, args.screenshot)
    except Exception as e:  # report every failure with the server's log
        print("[review_page_selenium_test] FAILED: %s" % e)
        try:
            print(open(os.path.join(folder, "server.log")).read()[-4000:])
        except OSError:
            pass
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("[review_page_selenium_test] passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
