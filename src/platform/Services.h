// The bundle of outside services the game reaches through interfaces. main() makes the real
// implementations once and hands them over; tests hand in fakes. Later services join here.
#pragma once

class ISettingsStore;
class IResources;
class ILog;
class IClipboard;
class IToast;
class IBrowser;
class Config;

struct Services {
    ISettingsStore* store = nullptr;
    IResources* resources = nullptr;
    ILog* log = nullptr;
    IClipboard* clipboard = nullptr;
    IToast* toast = nullptr;
    IBrowser* browser = nullptr;
    const Config* config = nullptr;
};
