// The GameManager's properties and operations in the call registry, for the headless
// driver's `call GameManager.Name [VALUE]`: a property reads with no argument and is written
// with one.
#pragma once

class CallRegistry;

void RegisterGameManagerCalls(CallRegistry& registry);
