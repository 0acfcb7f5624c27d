#include "app/ExplainTexts.h"

#include <utility>

#include "board/ExplainText.h"
#include "board/Explainer.h"
#include "menus/LocalizationManager.h"
#include "platform/Scene.h"

namespace {

struct Language {
    const char* code;  // as the driver prints it
    const char* file;
};
constexpr Language kLanguages[] = {
    {"en", "localizedText_en"}, {"ru", "localizedText_ru"}, {"es", "localizedText_esp"}};

}  // namespace

std::vector<std::string> CheckExplainTexts(const ExplainTextsRun& run, std::string* error) {
    Explainer* x = run.explainer;
    std::vector<std::string> faults;
    if (!x || !x->card || !x->titleLabel || !x->textLabel || !x->actionLabel) {
        *error = "no explain card in this scene";
        return faults;
    }
    // What the card shows now, to be put back.
    const bool wasShown = x->card->activeSelf();
    const bool actionShown = x->actionButton && x->actionButton->element()->activeSelf();
    const std::string title = x->titleLabel->text, text = x->textLabel->text,
                      action = x->actionLabel->text;
    const Vec2 size = run.scene->screenSize();
    const Vec2 turned{size.y, size.x};
    const LocalizationManager::Table english = LocalizationManager::ReadFile(kLanguages[0].file);
    const std::vector<Explanation> samples = ExplainText::Samples();
    bool seen = false;
    for (const Vec2 window : {size, turned}) {
        run.resize(window);
        run.frame();
        const std::string orientation = window.y > window.x ? "portrait" : "landscape";
        for (const Language& language : kLanguages) {
            const LocalizationManager::Table table = LocalizationManager::ReadFile(language.file);
            const auto lookup = [&](const std::string& key) {
                for (const auto* t : {&table, &english})
                    if (auto it = t->find(key); it != t->end()) return it->second;
                return key;
            };
            const auto localised = [&](const std::string& s) {
                for (const auto& [key, value] : table)
                    if (value == s) return true;
                return LocalizationManager::FilledFrom(table, s);
            };
            for (bool compact : {false, true}) {
                const ExplainText words(lookup, compact);
                for (const Explanation& e : samples)
                    for (int stage : {1, 2}) {
                        const bool step = e.kind == Explanation::Kind::Step;
                        x->titleLabel->text = words.Title(e);
                        x->textLabel->text = stage == 1 ? words.Where(e) : words.Why(e);
                        x->actionLabel->text =
                            lookup(stage == 1 ? "explain_show" : "explain_apply");
                        if (x->actionButton) x->actionButton->element()->SetActive(step);
                        x->card->SetActive(true);
                        run.frame();  // the layout sizes the card's sentence to its room
                        int checked = 0;
                        for (const TextProblem& p : FindTextProblems(
                                 *run.scene, run.measure, localised, &checked, x->card)) {
                            faults.push_back(std::string(language.code) + " " + orientation + " " +
                                             e.Key() + (compact ? " compact " : " ") +
                                             std::to_string(stage) + " " + p.what + ": " + p.path +
                                             " \"" + p.text + "\"");
                        }
                        seen = seen || checked > 0;
                    }
            }
        }
    }
    x->titleLabel->text = title;
    x->textLabel->text = text;
    x->actionLabel->text = action;
    if (x->actionButton) x->actionButton->element()->SetActive(actionShown);
    x->card->SetActive(wasShown);
    run.resize(size);
    run.frame();
    if (!seen) *error = "the explain card is not on the screen (open a game first)";
    return faults;
}
