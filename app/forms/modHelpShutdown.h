#pragma once

namespace modHelp {
// Unloads every loaded window in load order (each one's closing handling runs),
// then ends the process. May be entered again from a closing handler: the inner
// call finishes the work and the outer one then has nothing left to do.
void UnloadAllAndEnd();
} // namespace modHelp
