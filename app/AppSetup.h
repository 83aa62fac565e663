#pragma once

// Names, icon, fonts and links shared by every window; done once, before the
// first window is made.
void SetUpApplication();
