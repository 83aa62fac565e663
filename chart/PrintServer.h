#pragma once

#include <QString>

// What the system's print server said of the last job this thread handed it.
// Qt's print engine hands the job over when its painter ends, but keeps to
// itself whether the server took it; ask here right after.
namespace PrintServer {
// Why the server did not take the last job (a queue that refuses jobs, a
// server that is gone...), or nothing when it took it or when no print
// server was asked.
QString LastRefusal();
} // namespace PrintServer
