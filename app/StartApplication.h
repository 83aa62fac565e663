#pragma once

// Starts the program: refuses to run beside another running copy, seeds the
// random source, runs the update reminder, shows the main window and picks its
// banner. Returns false when this copy has ended (another one was running).
class Program;
bool StartApplication(Program& program);
