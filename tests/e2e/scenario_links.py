"""Every menu command and link of the main window and the about box reaches the
browser with its exact address, once per use."""
import pyatspi

from kestrune_e2e import (Session, app_of, check, find, find_all, forum_page, help_page, press,
                         step, wait_exit, wait_until)

s = Session("links")
p = s.start()
app = app_of(p)
find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
expected = []


def use(node, address):
    press(node)
    if address:
        expected.append(address)
    got = s.wait_opened(len(expected))
    check(got == expected, "%r opens %s" % (node.name, address or "nothing"))

menu_bar = find(app, pyatspi.ROLE_MENU_BAR)
items = {n.name: n for n in find_all(menu_bar, pyatspi.ROLE_MENU_ITEM, visible=False)}
use(items["Online Help"], forum_page("/kestrune/kestrune-help.html"))
use(items["Visit Us Online"], forum_page())
use(items["Check for Software Update"], forum_page("/kestrune/download-kestrune.html"))
use(items["Donate"], help_page("/donate.html"))
use(items["Online Help"], forum_page("/kestrune/kestrune-help.html"))
check(not items["Make Money Online"].getState().contains(pyatspi.STATE_ENABLED), "Make Money Online is switched off")
use(items["Make Money Online"], None)
use(find(app, pyatspi.ROLE_LINK, starts="The Most Popular Online Mystic"), forum_page())
banner = [n for n in find_all(app, pyatspi.ROLE_LINK) if n.name.startswith(("Co-brand", "Home Business"))]
check(len(banner) == 1, "exactly one banner can be seen")
use(banner[0], help_page("/co-brand.html") if banner[0].name.startswith("Co-brand")
    else help_page("/fully-branded.html"))

press(items["About Software"])
about_home = find(app, pyatspi.ROLE_LINK, "Click here to visit " + forum_page())
use(about_home, forum_page())
use(find(app, pyatspi.ROLE_LINK, "Click here for more details"), help_page("/fully-branded.html"))
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "OK"))
wait_until(lambda: not [n for n in find_all(app, pyatspi.ROLE_LINK) if n.name == "Click here for more details"],
           what="the about box to close")
step("OK closes the about box")

press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
use(find(app, pyatspi.ROLE_LINK, "Click Here To Visit Orbalin Softwares"),
    forum_page("/orbalinsoftwares"))
use(find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now"), forum_page())
check(not find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now").getState().contains(
    pyatspi.STATE_CHECKED), "the visit box does not stay checked")
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
check(wait_exit(p) == 0, "ends with code 0")
print("1 passed, 0 failed")
