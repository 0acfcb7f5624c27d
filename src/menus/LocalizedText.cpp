#include "menus/LocalizedText.h"

#include "menus/LocalizationManager.h"

void LocalizedText::Start() {
    Label* label = element()->Get<Label>();
    const LocalizationManager* manager = LocalizationManager::instance;
    if (label && manager && manager->GetIsReady()) label->text = manager->GetLocalizedValue(key);
}
