#include "session/NewFinishComponent.h"

#include <string>

#include "menus/LocalizationManager.h"
#include "platform/ISettingsStore.h"
#include "platform/Runtime.h"

// The training set counts as ten levels here, whatever the number of training level files.
void NewFinishComponent::ShowProgress() {
    const ISettingsStore* store = Runtime::Get().services.store;
    const int n = store ? store->GetInt("LastLoaded_Training", -1)
                        : -1;  // read directly: not the current mode
    if (n + 1 >= 10) {
        if (element()) element()->SetActive(false);
        return;
    }
    if (!CompletedText) return;
    const auto* loc = LocalizationManager::instance;
    // Shown after a win in any mode: it names what it counts, the training levels done, so
    // that it does not read as the mode of the game just won.
    const std::string field = loc ? loc->GetLocalizedValue("training_levels") : std::string();
    CompletedText->text = field + ": " + std::to_string(n + 1) + "/10";
}

void NewFinishComponent::Start() {
    lastFrame_ = Runtime::Get().clock.FrameCount();
    ShowProgress();
}

// Update runs on every frame the panel is shown; a gap in the frames means it was hidden and
// has been shown again.
void NewFinishComponent::Update() {
    const uint64_t frame = Runtime::Get().clock.FrameCount();
    if (frame > lastFrame_ + 1) ShowProgress();
    lastFrame_ = frame;
}
