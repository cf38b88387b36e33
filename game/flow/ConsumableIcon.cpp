/*
 * Exposes both widgets to the field visitor.
 */
#include "game/flow/ConsumableIcon.h"

namespace trilane {

void ConsumableIcon::Fields(FieldVisitor& v) {
    v("numberTxt", numberTxt);
    v("iconImg", iconImg);
}

}  // namespace trilane
