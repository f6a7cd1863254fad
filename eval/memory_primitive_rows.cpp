// The rows of the primitives implemented in memory/ (TYPE-OF, GC, EXPAND,
// ALLOC, ROOM): memory/ does not depend on the primitive registry.
#include "eval/primitives.h"

namespace koral {

Node* primTypeOf();
Node* primGc();
Node* primExpand();
Node* primAlloc();
Node* primRoom();

const PrimitiveRow primitiveRows[] = {
    {208, "GC", KIND_SUBR, primGc},          {209, "EXPAND", KIND_SUBR, primExpand},
    {210, "ALLOC", KIND_SUBR, primAlloc},    {211, "ROOM", KIND_SUBR, primRoom},
    {214, "TYPE-OF", KIND_SUBR, primTypeOf},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
