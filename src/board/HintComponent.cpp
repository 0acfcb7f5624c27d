#include "board/HintComponent.h"

#include <sstream>

#include "platform/Runtime.h"

void HintComponent::SetPositionHint() {
    if (!Recttransform) return;
    Recttransform->anchoredPosition = Vec2{-65, 4.3f};
    std::ostringstream line;
    line << "Setting hint pos to =" << Recttransform->anchoredPosition.x;
    Runtime::Get().Log(line.str());
}
