/*
 * Keeps one process-wide set of hooks, built on first use; a reset assigns over it, so references
 * to it stay valid.
 */
#include "game/hooks/RunServices.h"

namespace trilane {

RunServices& RunServices::hooks() {
    static RunServices s_Hooks;
    return s_Hooks;
}

void RunServices::Reset() { hooks() = RunServices(); }

}  // namespace trilane
