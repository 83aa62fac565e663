"""Start, read a chart through the accessibility bus, Back, read again, leave
through the exit screen; the process ends with code 0 and the first start has
stored a scrambled date."""
import datetime

from kestrune_e2e import *

s = Session("reading")
p = s.start()
app = app_of(p)
main = find(app, pyatspi.ROLE_FRAME, "Kestrune v1.15")
check(s.stored_duration() == datetime.date.today().isoformat(), "first start stores today, scrambled")
with open(s.settings, encoding="utf-8") as f:
    raw = f.read()
check("Duration" not in raw and datetime.date.today().isoformat() not in raw, "the store holds neither the plain name nor the plain date")


def take_reading():
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading"))
    find(app, pyatspi.ROLE_LABEL, "Think about the Problem that is worrying you.", timeout=3)
    started = time.time()
    find(app, pyatspi.ROLE_LABEL, "Take a Deep Breath and Calm Yourself.", timeout=8)
    find(app, pyatspi.ROLE_LABEL, "Please Wait", timeout=8)
    grid = find(app, None, "Kumalak grid", timeout=15)
    check(time.time() - started > 4, "the chart comes after the preparation")
    counts = []
    for k, part in enumerate(PARTS, start=1):
        pile = find(grid, None, starts="%d. %s: " % (k, part))
        beans = pile.name.split(": ")[1]
        counts.append(1 if beans == "1 bean" else int(beans.split()[0]))
    check(all(1 <= c <= 4 for c in counts), "nine squares of 1 to 4 beans: %s" % counts)
    titles, codes = titles_and_codes(counts)
    chart = find(app, pyatspi.ROLE_FRAME, "Kestrune v1.15")
    labels = [n.name for n in find_all(chart, pyatspi.ROLE_LABEL)]
    for code in codes:
        check(code in labels, "row code %s is shown" % code)
    shown = [name for name in labels if name.split(" in ")[0] in ELEMENTS.values()]
    expected_titles = [titles[k] for k in (2, 1, 0, 5, 4, 3, 8, 7, 6)]
    check(shown == expected_titles, "titles row by row, left to right on screen: %s" % shown)
    condition = text_of(find(chart, pyatspi.ROLE_TEXT, "Special Combination", timeout=5))
    expected = combinations(counts)
    if expected:
        check(all(name + "\n" in condition for name in expected), "condition lists %s" % expected)
    else:
        check(condition.strip() == "None", "condition says None")
    check(not find_all(app, pyatspi.ROLE_PUSH_BUTTON, visible=True) or
          not [b for b in find_all(app, pyatspi.ROLE_PUSH_BUTTON) if b.name == "Get My Kumalak Reading"],
          "the main window is handed over")
    return counts


take_reading()
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Back"))
find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading", timeout=5)
check(not find_all(app, pyatspi.ROLE_TEXT), "after Back no chart is left")
take_reading()
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
exit_screen = find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now", timeout=5)
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
code = wait_exit(p)
check(code == 0, "the process ends with code 0")
check(s.opened() == [], "nothing was opened in the browser")
print("1 passed, 0 failed")
