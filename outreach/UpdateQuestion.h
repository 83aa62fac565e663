#pragma once

// The update reminder as the user meets it at start-up: when it is due, the
// question in a message box and, after Yes, the download page.
void RemindOfUpdate();
