#include "session/NewFinishComponent.h"

void NewFinishComponent::ShowProgress() {}
void NewFinishComponent::Update() {}
