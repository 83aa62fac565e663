"""Start, read a chart through the accessibility bus, Back, read again, leave
through the exit screen; the process ends with code 0 and the first start has
stored a scrambled date."""
import datetime
import time

import pyatspi

from kestrune_e2e import (CAPTION, PARTS, Session, app_of, check, combinations, find, find_all,
                         press, text_of, titles_and_codes, wait_exit, wait_showing)

s = Session("reading")
p = s.start()
app = app_of(p)
main = find(app, pyatspi.ROLE_FRAME, CAPTION)
check(s.stored_duration() == datetime.date.today().isoformat(), "first start stores today, scrambled (%r)" % s.stored_duration())
with open(s.settings, encoding="utf-8") as f:
    raw = f.read()
check("Duration" not in raw and datetime.date.today().isoformat() not in raw, "the store holds neither the plain name nor the plain date")


def take_reading(press_twice=False):
    # The controls of the preparation, found while they are hidden, are then
    # watched one by one: each appears for seconds, never for an instant.
    button = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
    first = find(app, pyatspi.ROLE_LABEL, "Think about the Problem that is worrying you.", visible=False)
    second = find(app, pyatspi.ROLE_LABEL, "Take a Deep Breath and Calm Yourself.", visible=False)
    wait_box = find(app, pyatspi.ROLE_LABEL, "Please Wait", visible=False)
    press(button)
    started = wait_showing(first)
    if press_twice:
        # A second press of the hidden button through the bus, refused by the
        # bus or by the program, must not start a second reading.
        try:
            press(button)
        except Exception as error:
            print("ok - the second press was refused: %s" % error, flush=True)
    wait_showing(second)
    wait_showing(wait_box)
    grid = find(app, None, "Kumalak grid")
    check(time.time() - started > 8, "the chart comes after the preparation")
    check(len([f for f in find_all(app, pyatspi.ROLE_FRAME) if (f.name or "").endswith(CAPTION)]) == 1,
          "one window on screen: the chart")
    counts = []
    for k, part in enumerate(PARTS, start=1):
        pile = find(grid, None, starts="%d. %s: " % (k, part))
        beans = pile.name.split(": ")[1]
        counts.append(1 if beans == "1 bean" else int(beans.split()[0]))
    check(all(1 <= c <= 4 for c in counts), "nine squares of 1 to 4 beans: %s" % counts)
    titles, codes = titles_and_codes(counts)
    chart = find(app, pyatspi.ROLE_FRAME, "Your Kumalak Reading, " + CAPTION)
    names = [n.name for n in find_all(chart, pyatspi.ROLE_LABEL)]
    for row, code in zip(("Past", "Present", "Future"), codes):
        check("%s, %s" % (row, code) in names, "the %s row is heard with its code %s" % (row, code))
    for k in range(9):
        heard = "%d. %s: %s. %s. " % (k + 1, PARTS[k], "1 bean" if counts[k] == 1 else "%d beans" % counts[k], titles[k])
        check(any(name.startswith(heard) for name in names), "square %d is heard as %r..." % (k + 1, heard))
    groups = {n.name for n in find_all(chart, pyatspi.ROLE_PANEL)}
    check({"Kestrune Interpretation", "Past", "Present", "Future", "Kestrune Chart"} <= groups,
          "every group box is heard by its own name: %s" % sorted(groups))
    condition = text_of(find(chart, pyatspi.ROLE_TEXT, "Special Combination"))
    expected = combinations(counts)
    if expected:
        check(all(name + "\n" in condition for name in expected), "condition lists %s" % expected)
    else:
        check(condition.strip() == "None", "condition says None")
    check(not find_all(app, pyatspi.ROLE_PUSH_BUTTON, visible=True) or
          not [b for b in find_all(app, pyatspi.ROLE_PUSH_BUTTON) if b.name == "Get My Kumalak Reading"],
          "the main window is handed over")
    return counts

take_reading(press_twice=True)
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Back"))
find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
check(not find_all(app, pyatspi.ROLE_TEXT), "after Back no chart is left")
take_reading()
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
exit_screen = find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now")
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
code = wait_exit(p)
check(code == 0, "the process ends with code 0")
check(s.opened() == [], "nothing was opened in the browser")
print("1 passed, 0 failed")
