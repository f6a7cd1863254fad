// Primitives that are not implemented yet. Each row keeps its fixed index,
// name and kind so that the table stays complete; the work that implements a
// primitive moves its row to the file that implements it.
#include "eval/errors.h"
#include "eval/primitives.h"

namespace koral {

static Node* primNotImplemented() { signalError("function not implemented"); }

const PrimitiveRow primitiveRows[] = {
    {8, nullptr, KIND_SUBR, primNotImplemented},
    {9, nullptr, KIND_SUBR, primNotImplemented},
    {431, "CLS", KIND_SUBR, primNotImplemented},
    {432, "GOTO-XY", KIND_SUBR, primNotImplemented},
    {433, "CLEOL", KIND_SUBR, primNotImplemented},
    {434, "MODE", KIND_SUBR, primNotImplemented},
    {435, "COLOR", KIND_SUBR, primNotImplemented},
    {436, "MOVE", KIND_SUBR, primNotImplemented},
    {437, "DRAW", KIND_SUBR, primNotImplemented},
    {438, "MOVEREL", KIND_SUBR, primNotImplemented},
    {439, "DRAWREL", KIND_SUBR, primNotImplemented},
    {440, "DRAW-OPEN-VIEW", KIND_SUBR, primNotImplemented},
    {441, "DRAW-PIXEL", KIND_SUBR, primNotImplemented},
    {442, "DRAW-LINE", KIND_SUBR, primNotImplemented},
    {443, "DRAW-ELLIPSE", KIND_SUBR, primNotImplemented},
    {444, "DRAW-FILL-RECT", KIND_SUBR, primNotImplemented},
    {445, "DRAW-FRAME-RECT", KIND_SUBR, primNotImplemented},
    {446, "DRAW-RECT", KIND_SUBR, primNotImplemented},
    {447, "DRAW-TEXT", KIND_SUBR, primNotImplemented},
    {448, "DRAW-SET-PEN", KIND_SUBR, primNotImplemented},
    {449, "DRAW-SET-FONT", KIND_SUBR, primNotImplemented},
    {450, "DRAW-CLEAR-VIEW", KIND_SUBR, primNotImplemented},
    {451, "DRAW-RGB", KIND_SUBR, primNotImplemented},
    {452, "DRAW-SET-TEXT-COLOR", KIND_SUBR, primNotImplemented},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
