#include "engine/ui/RectMask2D.h"

namespace eng {

ROLLIVAN_REGISTER(RectMask2D)

}  // namespace eng
