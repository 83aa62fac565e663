"""What a screen reader says, as run-with-orca.sh captures it: one line for
each text speech-dispatcher is given, in KESTRUNE_E2E_SPEECH."""
import os
import re
import subprocess
import time

from kestrune_e2e import TIMEOUT, step, wait_until

SPEECH = os.environ["KESTRUNE_E2E_SPEECH"]
# How the screen reader says punctuation, and what it adds of its own.
SPOKEN_AS = {"dot", "dash", "colon", "space", "label", "frame", "push", "button", "panel", "text", "link",
             "notification", "check", "box", "not", "checked", "image"}


def words(text):
    return [w for w in re.findall(r"[a-z0-9']+", text.lower()) if w not in SPOKEN_AS]


def heard_since(mark):
    with open(SPEECH, errors="replace") as f:
        return f.read()[mark:]


def mark():
    return os.path.getsize(SPEECH)


def contains(said, expected):
    hay, needle = words(said), words(expected)
    return any(hay[i:i + len(needle)] == needle for i in range(len(hay) - len(needle) + 1))


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def hear(expected, keys=(), what=None, timeout=TIMEOUT, since=None):
    """Presses the keys, then waits until `expected` has been spoken (since
    the mark given, or since now)."""
    at = mark() if since is None else since
    for name in keys:
        key(name)
        time.sleep(0.15)
    wait_until(lambda: contains(heard_since(at), expected), timeout,
               what="%s to be heard: %r; heard %r" % (what or "the text", expected, heard_since(at)[-600:]))
    step("heard %s: %r" % (what or "", expected[:70]))

# What the screen reader echoes of a key itself.
ECHOES = {"tab", "left shift", "right shift", "shift", "left control", "left alt", "return", "dash", "7"}


def told_where(said):
    """Whether the screen reader has said more than the echo of a key."""
    return any(line.strip().lower().rstrip(".") not in ECHOES for line in said.splitlines() if line.strip())
