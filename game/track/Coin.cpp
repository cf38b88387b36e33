/*
 * Defines the storage of the shared coin pool, which starts out null.
 */
#include "game/track/Coin.h"

namespace trilane {

std::unique_ptr<Pooler> Coin::coinPool;

}  // namespace trilane
