#include "app/FontWarmUp.h"

// Windows keeps its fonts ready in the system: nothing to load ahead.
namespace FontWarmUp {

void Start() {}

void Wait() {}

} // namespace FontWarmUp
