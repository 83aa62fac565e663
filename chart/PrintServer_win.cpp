#include "chart/PrintServer.h"

// Windows's spooler takes a job from Qt's print engine while its painter
// ends, and a job it refuses makes the painter's end fail: nothing is left
// to ask afterwards.
namespace PrintServer {

QString LastRefusal() { return QString(); }

} // namespace PrintServer
