/*
 * Empties a dying object's reference list from the front; Unlink reads the target, so clearing it
 * comes second.
 */
#include "engine/core/weak_ref.h"

Referenceable::~Referenceable() {
  while (weakRefs != nullptr) {
    ListNode* node = weakRefs;
    node->Unlink();
    node->target = nullptr;
  }
}
