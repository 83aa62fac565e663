"""The update reminder with a real settings file: the first start asks nothing;
15 days later the question comes before the main window, Yes opens the download
page after the date is stored, and the next start asks nothing."""
import datetime

import pyatspi

from kestrune_e2e import (Session, app_of, check, find, find_all, forum_page, leave, press, text_of)

DOWNLOAD = forum_page("/kestrune/download-kestrune.html")
today = datetime.date.today()
s = Session("reminder")


def leave_checked(app, process):
    check(leave(app, process) == 0, "ends with code 0")


def no_question_then_leave():
    p = s.start()
    app = app_of(p)
    find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
    check(not [n for n in find_all(app, pyatspi.ROLE_PUSH_BUTTON) if n.name in ("Yes", "No")], "no question")
    leave_checked(app, p)

no_question_then_leave()
check(s.stored_duration() == today.isoformat(), "the first start stored today")

s.set_duration((today - datetime.timedelta(days=14)).isoformat())
no_question_then_leave()
check(s.stored_duration() == (today - datetime.timedelta(days=14)).isoformat(), "14 days: nothing written")

s.set_duration((today - datetime.timedelta(days=15)).isoformat())
p = s.start()
app = app_of(p)
yes = find(app, pyatspi.ROLE_PUSH_BUTTON, "Yes")
box = yes
while box is not None and box.getRole() not in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT, pyatspi.ROLE_FRAME):
    box = box.parent
check(box is not None and box.name == "Kestrune", "the question is titled Kestrune")
texts = [text_of(n) for n in find_all(box, pyatspi.ROLE_LABEL)]
check(any("There maybe an update to this software available" in t and "Do you want to check for an update?" in t
          for t in texts), "the question's text")
check(not [n for n in find_all(app, pyatspi.ROLE_PUSH_BUTTON) if n.name == "Get My Kumalak Reading"],
      "the main window waits for the answer")
press(yes)
find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
check(s.wait_opened(1) == [DOWNLOAD], "Yes opened the download page")
check(s.stored_duration() == today.isoformat(), "the answer stored today")
leave_checked(app, p)

no_question_then_leave()
check(s.opened() == [DOWNLOAD], "nothing more was opened")
print("1 passed, 0 failed")
