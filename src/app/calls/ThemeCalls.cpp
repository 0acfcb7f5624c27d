/*
 * Exposes the theme component to text calls under "ThemeManager.", using the same helper as the
 * menu classes. Calls either run a method, answer with a value as text, or read and write a field
 * in place.
 */
#include <string>

#include "app/calls/ComponentCalls.h"
#include "app/calls/SceneCalls.h"
#include "themes/ThemeManager.h"

void RegisterThemeCalls(CallRegistry& registry) {
    ComponentCalls<ThemeManager> t(registry, "ThemeManager", [] { return ThemeManager::intance; });
    t.Op("buttonswitch", &ThemeManager::buttonswitch);
    t.Op("pencilclick", &ThemeManager::pencilclick);
    t.Op("StartTimer", &ThemeManager::StartTimer);
    t.Op("UpdateTheme", &ThemeManager::UpdateTheme);
    t.Op("SetUpToggle", &ThemeManager::SetUpToggle);
    // The index is passed on without a range check here. Using a lambda leaves the method's exact
    // signature free, where OpInt demands void with one int32_t.
    t.Call("SwitchThem", 1, 1, [](ThemeManager& m, CallArgs& a) -> CallAnswer {
        if (auto i = a.Int(0)) m.SwitchThem(*i);
        return std::nullopt;
    });
    t.Call("changethems", 1, 1, [](ThemeManager& m, CallArgs& a) -> CallAnswer {
        if (auto i = a.Int(0)) m.changethems(*i);
        return std::nullopt;
    });
    t.Call("SelectedToggle", 0, 0,
           [](ThemeManager& m, CallArgs&) -> CallAnswer { return ValueText(m.SelectedToggle()); });
    // The localisation key of the scheme in use ("theme_classic", ...).
    t.Call("CurrentTheme", 0, 0,
           [](ThemeManager& m, CallArgs&) -> CallAnswer { return m.CurrentTheme().themtxt; });
    // Writing these sets the member only; no ThemeManager method runs as a result.
    t.Field("click", &ThemeManager::click);
    t.Field("checkPencil", &ThemeManager::checkPencil);
    t.Field("warningclick", &ThemeManager::warningclick);
}
