/*
 * Hands the seven pose settings of a state to a field visitor.
 */
#include "platform/anim/PoseShape.h"

namespace trilane {

void PoseShape::Fields(FieldVisitor& v) {
    v("offsetY", offsetY);
    v("bob", bob);
    v("arc", arc);
    v("lean", lean);
    v("swing", swing);
    v("cycles", cycles);
    v("squash", squash);
}

}  // namespace trilane
