#include "board/NumberDragHandler.h"

void NumberDragHandler::Enter(const PointerEvent&) {}
