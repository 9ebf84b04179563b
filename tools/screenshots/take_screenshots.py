#!/usr/bin/env python3
"""Takes the screenshots in docs/screenshots/ from the headless game.

    python3 tools/screenshots/take_screenshots.py build/bin/wordsearch [out-dir]

Starts the game headless with the automation port and a fresh data folder,
plays through the screens (home, categories, a board, the end-of-board and
time-up popups) and writes one PNG per view. The cash views (the home
red-packet panel, the level red packet before and after its payout, the
task list, the first-login red packet, the landscape home with the panel)
need a local economy server: they are taken by the end-to-end tests that
start one, run from the build folder next to the binary with
WS_SCREENSHOT_DIR set to the same out-dir.
"""
import json
import os
import socket
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


class Game:
    def __init__(self, binary, data_dir, config=None, step_ms=0, window_size=None, safe_area=None):
        args = [binary, "--headless", "--automation", "0", "--data-dir", data_dir,
                "--resources", os.path.join(ROOT, "resources")]
        if window_size:
            args += ["--window-size", window_size]
        if safe_area:
            args += ["--safe-area", safe_area]
        if step_ms:
            args += ["--fixed-step-ms", str(step_ms)]
        if config:
            args += ["--config", config]
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        port = None
        for line in self.proc.stdout:
            if line.startswith("automation port "):
                port = int(line.split()[2])
                break
        if port is None:
            raise RuntimeError("the game did not open its automation port")
        self.sock = socket.create_connection(("127.0.0.1", port))
        self.file = self.sock.makefile("rw")

    def send(self, **command):
        self.file.write(json.dumps(command) + "\n")
        self.file.flush()
        reply = json.loads(self.file.readline())
        if not reply.get("ok"):
            raise RuntimeError("%s failed: %s" % (command, reply))
        return reply

    def frames(self, n):
        self.send(cmd="frames", n=n)

    def click(self, path, settle=40):
        self.send(cmd="click", path=path)
        self.frames(settle)

    def state(self):
        return self.send(cmd="state")["state"]["game"]

    def shot(self, path):
        self.send(cmd="screenshot", path=os.path.abspath(path))

    def dismiss_login_coins(self, frames=60):
        """Closes the daily login coins dialog, as a player who does not want them."""
        for _ in range(0, frames, 4):
            try:
                found = self.send(cmd="find", name="SignInDialog")["object"]
            except RuntimeError:
                found = None
            if found and found.get("visible"):
                self.click(found["path"] + "/Content/Close", 20)
                return
            self.frames(4)

    def close(self):
        try:
            self.send(cmd="quit")
        except Exception:
            pass
        self.proc.wait(timeout=20)


def wait_board(game, limit=2000):
    """Frames until the board (generated on a worker thread) is in play."""
    for _ in range(0, limit, 5):
        state = game.state()
        if state["boardState"] == "BoardActive" and state["board"]:
            return
        game.frames(5)
    raise RuntimeError("no board after %d frames" % limit)


def find_words(game, keep=0):
    """Drags across every word but the last `keep` ones."""
    wait_board(game)
    placements = game.state()["board"]["placements"]
    for p in placements[:len(placements) - keep]:
        (x0, y0), (x1, y1) = p["startPoint"], p["endPoint"]
        game.send(cmd="drag", **{"from": [x0, y0], "to": [x1, y1]}, steps=8)
        game.frames(2)


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "bin", "wordsearch")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "screenshots")
    os.makedirs(out, exist_ok=True)
    # The phone of the design (9:16), a tall phone (9:19.5) with a notch at
    # the top and the home indicator at the bottom, and landscape.
    safe_areas = {"1080x2340": "64,0,24,0"}
    for size in (None, "1080x2340", "1280x720"):
        suffix = "" if size is None else "-" + size
        play_board(binary, out, size, suffix, safe_areas.get(size))
    time_up(binary, out)


def play_board(binary, out, size, suffix, safe_area=None):
    with tempfile.TemporaryDirectory() as data:
        config = os.path.join(data, "client.json")
        with open(config, "w") as f:
            json.dump({"game": {"seed": 7}, "ads": {"standin": {"outcome": "complete"}}}, f)
        game = Game(binary, data, config, window_size=size, safe_area=safe_area)
        try:
            game.frames(30)
            game.dismiss_login_coins()
            game.click("GameScene/Screens/Home/DifficultyPanel/Right", 10)
            game.shot(os.path.join(out, "home%s.png" % suffix))
            game.click("GameScene/Screens/Home/StartButton", 60)
            game.shot(os.path.join(out, "categories%s.png" % suffix))
            game.click("GameScene/Screens/Main/Scroll/Content/category_0", 90)
            find_words(game, keep=3)
            game.frames(240)  # every found word's float has ended
            game.shot(os.path.join(out, "game%s.png" % suffix))
            find_words_rest(game)
            game.frames(40)
            game.shot(os.path.join(out, "board-complete%s.png" % suffix))
        finally:
            game.close()


def time_up(binary, out):
    # Time-up: the clock (the default mode is timed) runs out faster with
    # half-second frames.
    with tempfile.TemporaryDirectory() as data:
        config = os.path.join(data, "client.json")
        with open(config, "w") as f:
            json.dump({"game": {"seed": 11}, "ads": {"standin": {"outcome": "none"}}}, f)
        game = Game(binary, data, config, step_ms=500)
        try:
            game.frames(4)
            game.dismiss_login_coins()
            game.click("GameScene/Screens/Home/StartButton", 4)
            game.click("GameScene/Screens/Main/Scroll/Content/category_3", 6)
            find_words(game, keep=4)
            game.frames(int(game.state()["timeLeft"] * 2) + 6)
            game.shot(os.path.join(out, "time-up.png"))
        finally:
            game.close()
    cash_views(binary, out)


def cash_views(binary, out):
    """The cash views, through the end-to-end tests with a local economy server."""
    build = os.path.dirname(os.path.dirname(os.path.abspath(binary)))
    env = dict(os.environ, WS_SCREENSHOT_DIR=os.path.abspath(out))
    subprocess.run(["ctest", "--test-dir", build, "-R", "redpacket_e2e_test|sign_e2e_test|landscape_home_e2e_test",
                    "--output-on-failure"], env=env, check=True)


def find_words_rest(game):
    state = game.state()
    found = set(state["foundWords"])
    for p in state["board"]["placements"]:
        if p["word"] in found:
            continue
        (x0, y0), (x1, y1) = p["startPoint"], p["endPoint"]
        game.send(cmd="drag", **{"from": [x0, y0], "to": [x1, y1]}, steps=8)
        game.frames(2)


if __name__ == "__main__":
    main()
