#include "app/forms/Form.h"
#include "app/forms/Shutdown.h"
#include "app/forms/modHelpShutdown.h"

namespace modHelp {

void UnloadAllAndEnd()
{
    if (Shutdown::HasEnded())
        return;
    Forms::RefuseNewLoads(true);
    for (Form* form : Forms::Loaded()) {
        // A closing handler may have unloaded windows further down the list.
        if (!Shutdown::HasEnded() && Forms::IsLoaded(form))
            Forms::Unload(*form);
    }
    Shutdown::End(0);
}

} // namespace modHelp
