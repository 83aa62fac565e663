"""A blind user's reading, heard through a real screen reader (Orca, started
before the program, as run-with-orca.sh sets it up), by keys but for the
right clicks on the chart: Enter presses the focused button; every
preparation text is spoken; the chart is announced as a reading and walked
with Tab and the arrows, each row with its code and each square with its
bean count; the special combinations have a caret; Copy is confirmed; the
chart's menu is heard each time it opens, by Shift+F10, the Menu key or a
right click, on the chart and in the special combinations, on a second
reading's chart too; flat review reaches the reading; the exit screen's
message and the name of every box are spoken, and its download link is
reached by Tab and pressed with Enter. The welcome and the prompt are heard
after the reading button at start. What is expected to be heard is read from
the program itself over the accessibility bus, not typed in here."""
import os
import re
import time

import pyatspi

from kestrune_e2e import (Session, TIMEOUT, app_of, check, find, find_all, focused, set_text, showing, step,
                         text_of, wait_exit, wait_until)
from kestrune_speech import (contains, hear, hear_reading_menus, heard_since, key, listen_for_menus, mark,
                             press_until_heard, told_where, words)

listen_for_menus()


s = Session("screen-reader")
os.makedirs(os.path.join(s.home, "Documents"))
env = s.env()
# Qt switches its bridge on by itself because a screen reader runs.
env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
s.env = lambda: env
at = mark()
p = s.start()
app = app_of(p)
button = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
hear(button.name, what="the reading button on start", since=at)
# The welcome and the prompt, which the focus never visits, after it.
welcome = find(app, pyatspi.ROLE_LABEL, starts="Welcome to").name
prompt = find(app, pyatspi.ROLE_LABEL, starts="Click on the above").name
check(button.description == welcome + " " + prompt, "the reading button is described by the welcome and the prompt")
hear(button.description, what="the welcome and the prompt after the button", since=at)

texts = [find(app, pyatspi.ROLE_LABEL, starts=start, visible=False).name
         for start in ("Think about", "Take a Deep", "Please Wait")]
started = time.time()
# Heard from the key on: on a busy machine the screen reader may speak of
# the chart before a walk of the program's objects finds it.
cast = mark()
hear(texts[0], keys=["Return"], what="Enter on the reading button, then the first text", since=cast)
hear(texts[1], what="the second text", timeout=TIMEOUT + 10, since=cast)
hear(texts[2], what="the wait box", timeout=TIMEOUT + 10, since=cast)
chart = find(app, pyatspi.ROLE_FRAME, starts="Your Kumalak Reading", timeout=TIMEOUT + 10)
hear(chart.name, what="the chart's arrival as a reading", since=cast)
check(time.time() - started > 8, "the chart comes after the preparation")

# The reading, in reading order: each row's name and code, then its squares.
names = {n.name.split(",")[0]: n.name for n in find_all(chart, pyatspi.ROLE_LABEL)
         if n.name.startswith(("Past,", "Present,", "Future,"))}
# Each square's name carries its meaning, which its own label shows beside it.
squares = sorted((n.name for n in find_all(chart, pyatspi.ROLE_LABEL) if re.match(r"\d\. \w+: \d beans?\. ", n.name)),
                 key=lambda name: int(name.split(".")[0]))
meanings = {square: square.split(". ", 3)[3] for square in squares}
check(len(names) == 3 and len(squares) == 9, "three rows and nine squares to hear")
hear(names["Past"], keys=["Tab", "Tab"], what="Tab to the past row")
# Each row in the order of its code and of the screen: its highest square first.
order = [squares[2], squares[1], squares[0], names["Present"], squares[5], squares[4], squares[3],
         names["Future"], squares[8], squares[7], squares[6]]
for item in order:
    hear(item, keys=["Down"], what="Down to the next item")
hear("Special Combination", keys=["Tab"], what="Tab on to the special combinations")
condition = text_of(find(chart, pyatspi.ROLE_TEXT, "Special Combination"))
lines = [line for line in condition.splitlines() if line.strip()]
if len(lines) > 1:
    # The box is narrow: a line is read as far as it is drawn.
    hear(" ".join(lines[1].split()[:4]), keys=["Down"], what="Down in the special combinations")

at = mark()
key("ctrl+c")
notice = find(chart, None, "The reading is copied", visible=False)
hear(notice.name, what="Copy confirmed", since=at)
# Spoken once, it does not stay for flat review to read again.
wait_until(lambda: not showing(notice), what="the spoken notice to go")

# The chart's own menu, and a reading saved through it, by keys. In the
# special combinations their own text commands come first.
key("shift+F10")
press_until_heard("Down", "Copy Reading", limit=6)
hear("Save Reading As", keys=["Down"], what="the menu's next item")
hear("File name", keys=["Return"], what="the save dialog")
at = mark()
key("Return")
saved = find(chart, None, starts="The reading is saved to Kumalak reading ", visible=False)
hear(saved.name, what="the reading saved", since=at)
check(os.path.isfile(os.path.join(s.home, "Documents", saved.name[len("The reading is saved to "):])),
      "the reading is in the documents folder")
wait_until(lambda: not showing(saved), what="the spoken notice to go")

# Flat review reaches the reading, though Orca saw the chart before it showed:
# from where the focus is, line by line upwards until a square is read.
at = mark()
hear("Entering flat review", keys=["KP_Subtract"], what="flat review")
for _ in range(40):
    # Each line is read before the next key (at the top nothing more is said).
    line_at, deadline = mark(), time.time() + 10
    key("KP_Home")
    while not told_where(heard_since(line_at)) and time.time() < deadline:
        time.sleep(0.1)
    if any(contains(heard_since(at), square) for square in squares):
        break
hear("Leaving flat review", keys=["KP_Subtract"], what="the end of flat review")
check(any(contains(heard_since(at), square) for square in squares), "flat review reaches the squares")
# Each text once: a square's meaning is not read again beside its name.
reviewed = words(heard_since(at))
for square in squares:
    meaning = words(meanings[square])
    if contains(heard_since(at), square):
        times = sum(reviewed[i:i + len(meaning)] == meaning for i in range(len(reviewed)))
        check(times == 1, "flat review reads %r's meaning once (%d times)" % (square[:12], times))

# The menu is heard each time it opens, not only the first: in the special
# combinations, where the focus is, then on the reading's last square.
condition_box = find(chart, pyatspi.ROLE_TEXT, "Special Combination")
wait_until(lambda: focused(condition_box), what="the focus in the special combinations")
hear_reading_menus(condition_box, "in the special combinations")
press_until_heard("shift+Tab", squares[6])
hear_reading_menus(find(chart, pyatspi.ROLE_LABEL, squares[6]), "on the chart")

press_until_heard("shift+Tab", "Back push button")
hear(button.name, keys=["Return"], what="Enter on Back, then the reading button again")

# A second reading, on a chart of its own, whose menu is heard as the first's.
cast = mark()
hear(texts[0], keys=["Return"], what="Enter on the reading button again, then the first text", since=cast)
chart = find(app, pyatspi.ROLE_FRAME, starts="Your Kumalak Reading", timeout=TIMEOUT + 20)
hear(chart.name, what="the second chart's arrival", timeout=TIMEOUT + 20, since=cast)
past = find(chart, pyatspi.ROLE_LABEL, starts="Past,")
press_until_heard("Tab", past.name)
hear_reading_menus(past, "on the second chart")
press_until_heard("Tab", "Special Combination")
hear_reading_menus(find(chart, pyatspi.ROLE_TEXT, "Special Combination"), "in the second chart's special combinations")
press_until_heard("shift+Tab", "Back push button")
hear(button.name, keys=["Return"], what="Enter on the second chart's Back, then the reading button again")

at = mark()
key("alt+F4")
screen = find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now")
message = [n for n in find_all(app, pyatspi.ROLE_LABEL) if len(n.name or "") > 60 and "Vessomar" in n.name]
check(len(message) == 1, "the exit screen shows its message")
hear(message[0].name, what="the exit screen's message", since=at)
# Spoken once: the notice that said it goes, and only the label stays to read.
spoken = [n for n in find_all(app, None, visible=False) if n.name == message[0].name]
check(len(spoken) == 2, "the message is shown once and said once (%d objects)" % len(spoken))
wait_until(lambda: sum(showing(n) for n in spoken) == 1, what="the spoken notice to go")
for box in ("Your Name", "Your Email Address", "Friend's Email Address", "Friend's Name"):
    press_until_heard("Tab", box + " text")
    step("the box %r says its name" % box)
    if box == "Your Name":
        # A filled box is read whole when the focus comes back to it. (Filled
        # through the accessibility interface: what matters is the reading.)
        name_box = find(app, pyatspi.ROLE_TEXT, "Your Name")
        set_text(name_box, "Ann Blind")
        wait_until(lambda: text_of(name_box) == "Ann Blind", what="the name filled in")
        press_until_heard("Tab", "Refer A Friend Now push button")
        hear("Your Name text Ann Blind selected", keys=["shift+Tab"], what="the filled box, whole",
             timeout=TIMEOUT + 30)
        # Text put in through the accessibility interface (as dictation does)
        # that meets the box's limit is cut between whole characters, and said.
        cut = mark()
        set_text(name_box, "a" * 253 + "\U0001F600")
        hear("Names And Email Addresses Cannot Be Longer Than 254 Characters", what="the cut, said", since=cut)
        wait_until(lambda: text_of(name_box) == "a" * 253, what="the box to keep whole characters")
        closed = mark()
        key("Return")
        hear("Your Name text", what="the box again, once the message is closed", since=closed)
# The download link comes last in the Tab order; Enter opens its page.
link = find(app, pyatspi.ROLE_LINK, "Click Here To Visit Orbalin Softwares")
press_until_heard("Tab", link.name + " link")
key("Return")
opened = s.wait_opened(1)
check(opened and opened[-1].endswith("/orbalinsoftwares"), "Enter on the download link opens its page: %r" % opened)
press_until_heard("Tab", "Exit push button")
key("Return")
check(wait_exit(p) == 0, "Enter on the exit screen's Exit ends the program with code 0")
print("1 passed, 0 failed")
