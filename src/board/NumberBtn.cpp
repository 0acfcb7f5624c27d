#include "board/NumberBtn.h"

#include "board/SudokuManager.h"
#include "prefs/GameManager.h"

// While the game is paused its board lies hidden and the clock stands still: the pad rests.
void NumberBtn::Enter(int digit) {
    if (GameManager::IsGamePause()) return;
    if (auto* sm = SudokuManager::intance) sm->SetNumber(digit);
    if (Clicked.ListenerCount() > 0) Clicked.Invoke();
}
void NumberBtn::numchek1() {
    Enter(1);
}
void NumberBtn::numchek2() {
    Enter(2);
}
void NumberBtn::numche3() {
    Enter(3);
}
void NumberBtn::numchek4() {
    Enter(4);
}
void NumberBtn::numchek5() {
    Enter(5);
}
void NumberBtn::numchek6() {
    Enter(6);
}
void NumberBtn::numchek7() {
    Enter(7);
}
void NumberBtn::numchek8() {
    Enter(8);
}
void NumberBtn::numchek9() {
    Enter(9);
}
