// The command line of the game binary: window or headless mode, the data folder, the driver's
// script, and the launch options that both modes share.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    std::string dataDir;                    // "" for the platform's data folder
    std::string script;                     // headless commands; "" for standard input
    std::optional<std::string> namestring;  // the launch extras "namestring" and "levelstring"
    std::optional<std::string> levelstring;
    std::optional<std::string> lang;  // the system language, instead of the device's
    std::optional<float> lux;         // the light sensor's first reading; none by default
    std::optional<int> width;         // --size WxH, in pixels
    std::optional<int> height;
    std::vector<std::string> settings;  // --set NAME=VALUE, in order
    bool accelerated = false;           // --renderer accelerated
    bool reportStartup = false;         // log when the first frame is on the screen
    std::optional<float> quitAfter;     // quit after so many real seconds (measurements)
    bool help = false;
    bool version = false;
    bool remind = false;              // show a due reminder and exit (for a user timer)
    std::optional<std::string> link;  // a sudoku: or share link (checked at launch)
};

// Parses argv[1..]; an unknown option or a malformed value is an error message.
struct ParsedOptions {
    AppOptions options;
    std::optional<std::string> error;
};
ParsedOptions ParseAppOptions(const std::vector<std::string>& args);

// The usage text printed by --help.
std::string AppUsage();
