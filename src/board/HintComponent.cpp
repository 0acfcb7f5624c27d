#include "board/HintComponent.h"

void HintComponent::SetPositionHint() {}
