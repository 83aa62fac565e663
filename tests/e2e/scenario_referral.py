"""The refer-a-friend form filled through the accessibility bus reaches the
browser with every value percent-encoded; a rejected form shows its message."""
import os

import pyatspi
import urllib.parse

from kestrune_e2e import (Session, app_of, check, find, find_all, forum_page, press, set_text,
                         text_of, wait_exit, wait_until)

s = Session("referral")
p = s.start()
app = app_of(p)
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
submit = find(app, pyatspi.ROLE_PUSH_BUTTON, "Refer A Friend Now")

press(submit)
ok = find(app, pyatspi.ROLE_PUSH_BUTTON, "OK")
box = ok
while box is not None and box.getRole() not in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT):
    box = box.parent
texts = [text_of(n) for n in find_all(box, pyatspi.ROLE_LABEL)]
check("Please Enter Proper Email Address" in texts, "the untouched form is refused: %s" % texts)
press(ok)
wait_until(lambda: not [n for n in find_all(app, pyatspi.ROLE_PUSH_BUTTON) if n.name == "OK"], what="the box to close")

values = {"Your Name": "Ann & Co=1 #2", "Your Email Address": "ann+x@example.com",
          "Friend's Name": "Jos\u00e9 Caf\u00e9", "Friend's Email Address": "jose@example.org"}
for name, value in values.items():
    set_text(find(app, pyatspi.ROLE_TEXT, name), value)
press(submit)
opened = s.wait_opened(1)
check(len(opened) == 1, "the referral page opened")
address = opened[0]
check(address.startswith(forum_page("/qorl-refer-a-friend.php?taf1=")), "the page address")
check(" " not in address and "#" not in address, "nothing in the address is left unencoded")
query = urllib.parse.parse_qsl(urllib.parse.urlsplit(address).query, keep_blank_values=True)
check([k for k, _ in query] == ["taf1", "taf2", "taf3", "taf4", "taf5", "taf6"], "six keys in order")
got = dict(query)
check(got["taf1"] == values["Your Name"], "taf1 arrives as typed: %r" % got["taf1"])
check(got["taf2"] == values["Your Email Address"], "taf2 arrives as typed")
check(got["taf3"] == "Your Message\r\n", "taf3 is the untouched message")
check(got["taf4"] == values["Friend's Name"], "taf4 arrives as typed")
check(got["taf5"] == values["Friend's Email Address"], "taf5 arrives as typed")
check(got["taf6"] == forum_page("/kestrune/"), "taf6 is the program's page")
press(submit)
check(len(s.wait_opened(2)) == 2, "a second press opens the page again")

# A browser that fails and complains: nothing typed reaches the program's output.
with open(os.path.join(s.bin, "xdg-open"), "w") as f:
    f.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\necho "cannot open $1" >&2\nexit 4\n' % s.url_log)
press(submit)
check(len(s.wait_opened(3)) == 3, "the failing browser was asked too")
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
check(wait_exit(p) == 0, "ends with code 0")
with open(os.path.join(s.home, "kestrune.log"), errors="replace") as f:
    output = f.read()
check("Ann" not in output and "ann+x" not in output and "qorl-refer" not in output,
      "nothing the user typed reached standard output or error")
print("1 passed, 0 failed")
