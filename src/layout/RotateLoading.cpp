#include "layout/RotateLoading.h"

#include <cmath>

void RotateLoading::Update() {
    Element* target = rt ? rt : element();
    if (!target || !target->parent() || !target->parent()->ActiveInHierarchy()) return;
    // Kept within one turn so that the angle stays exact however long it spins.
    target->rotation.x = std::fmod(target->rotation.x + rot.x, 360.0f);
    target->rotation.y = std::fmod(target->rotation.y + rot.y, 360.0f);
    target->rotation.z = std::fmod(target->rotation.z + rot.z, 360.0f);
}
