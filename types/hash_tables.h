// Hash tables: structures of type HASH-TABLE holding a test function and a
// fixed number of buckets, each an association list of (key . value) pairs.
#pragma once

#include "memory/node.h"

namespace koral {

// A STRUCT whose type slot is HASH-TABLE and which has at least one bucket.
bool isHashTable(const Node* n);

// Stores value under key: the matching pair's value is replaced, or a new
// pair is pushed at the front of the key's bucket (SETF of GETHASH).
void putHash(Node* key, Node* table, Node* value);

}  // namespace koral
