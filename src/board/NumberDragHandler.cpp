#include "board/NumberDragHandler.h"

#include <cmath>

#include "board/SudokuManager.h"
#include "prefs/GameManager.h"

// The strip is one row of nine equal columns; the digit under the finger is its column + 1.
// While the game is paused its board lies hidden and the clock stands still: the strip rests.
void NumberDragHandler::Enter(const PointerEvent& e) {
    Element* self = element();
    if (!self || !rt || GameManager::IsGamePause()) return;
    const Rect strip = rt->LocalRect();
    if (strip.w <= 0 || strip.h <= 0) return;
    // Local coordinates measured from the lower left, whatever the pivot.
    const Rect own = self->LocalRect();
    const Vec2 fromPivot = self->ScreenToLocal(e.position);
    const float x = fromPivot.x + self->pivot.x * own.w;
    const float y = fromPivot.y + self->pivot.y * own.h;
    const int column = static_cast<int>(std::floor(x / (strip.w / 9)));
    const int row = static_cast<int>(std::floor(y / strip.h));
    if (column < 0 || column > 8 || row != 0 || column + 1 == currentNumber) return;
    if (auto* sm = SudokuManager::intance) sm->SetNumber(column + 1);
    currentNumber = column + 1;
}
