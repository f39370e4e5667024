/*
 * Passes contacts to the shared rider functions, which parent a rider to this object and detach
 * it.
 */
#include "objects/PlatformPos.h"

#include "objects/MovingPlatform.h"

ROLLIVAN_REGISTER(PlatformPos)

void PlatformPos::OnCollisionEnter2D(const eng::Collision& c) { objects::CarryRider(*this, c); }
void PlatformPos::OnCollisionExit2D(const eng::Collision& c) { objects::DropRider(c); }
