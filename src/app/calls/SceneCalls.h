// The components' operations and fields in the call registry, for the headless driver's
// `call Class.Name [ARG...]`, one function per group of classes.
#pragma once

class CallRegistry;

void RegisterBoardCalls(CallRegistry& registry);  // SudokuManager, its cells, NumberBtn
void RegisterMenuCalls(CallRegistry& registry);   // MainMenu, StepsController, texts, rate, ads
void RegisterThemeCalls(CallRegistry& registry);  // ThemeManager

inline void RegisterSceneCalls(CallRegistry& registry) {
    RegisterBoardCalls(registry);
    RegisterMenuCalls(registry);
    RegisterThemeCalls(registry);
}
