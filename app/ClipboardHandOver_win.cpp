#include "app/ClipboardHandOver.h"

// Windows keeps what was put on the clipboard after the program ends: there
// is nothing to hand over.
namespace ClipboardHandOver {
void HandOver(std::chrono::milliseconds) {}
} // namespace ClipboardHandOver
