#include "app/AppOptions.h"

#include "platform/CallRegistry.h"
#include "platform/LaunchUri.h"

namespace {
// "450x800" -> 450, 800; both at least 1 and at most 16384.
bool ParseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    auto pw = ParseInt(std::string_view(s).substr(0, x));
    auto ph = ParseInt(std::string_view(s).substr(x + 1));
    if (!pw || !ph || *pw < 1 || *ph < 1 || *pw > 16384 || *ph > 16384) return false;
    w = *pw;
    h = *ph;
    return true;
}
}  // namespace

std::string AppUsage() {
    return "usage: sudoku [options] [LINK]\n"
           "  LINK is sudoku://open?namestring=MODE&levelstring=LEVEL or a shared link,\n"
           "  https://.../ofl.php?mode=MODE&level=LEVEL: it fills the launch extras "
           "\"namestring\"\n"
           "  and \"levelstring\" and opens that level; while the game runs on the same data\n"
           "  folder, a later launch hands its link to it instead of opening a second window.\n"
           "  --help, -h                print this text and exit\n"
           "  --version                 print the version and exit\n"
           "  --headless                run without a window, reading driver commands (README)\n"
           "  --remind                  show a reminder that is due; a click on it starts the "
           "game\n"
           "                            (for a user timer)\n"
           "  --script FILE             headless commands from FILE (default: standard input)\n"
           "  --data-dir DIR            keep the settings store and log in DIR\n"
           "  --namestring S            launch extra \"namestring\" (the mode, 0-4)\n"
           "  --levelstring S           launch extra \"levelstring\" (the level index)\n"
           "  --lang CODE               system language (en, ru, es, ...)\n"
           "  --lux N                   first reading of the light sensor, in lux\n"
           "  --size WxH                window size in pixels (portrait when taller than wide)\n"
           "  --set NAME=VALUE          a setting of the build (see resources/config.json)\n"
           "  --renderer software|accelerated\n"
           "  --report-startup          log the time to the first frame on the screen\n"
           "  --quit-after SECONDS      quit after that many real seconds\n"
           "Exit codes: 0 done, 1 no window could be opened (or --remind could not show a due\n"
           "reminder), 2 a bad command line or script.\n";
}

ParsedOptions ParseAppOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    AppOptions& o = out.options;
    for (size_t i = 0; i < args.size() && !out.error; ++i) {
        const std::string& a = args[i];
        // Every option but the flags takes the next argument as its value.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                out.error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--report-startup") {
            o.reportStartup = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--remind") {
            o.remind = true;
        } else if (LaunchUri::IsLink(a)) {
            if (o.link) out.error = "only one link, not also " + a;
            o.link = a;
        } else if (a == "--data-dir") {
            if (value(v)) o.dataDir = v;
            if (!out.error && v.empty()) out.error = "--data-dir needs a folder";
        } else if (a == "--script") {
            if (value(v)) o.script = v;
            if (!out.error && v.empty()) out.error = "--script needs a file";
        } else if (a == "--namestring") {
            if (value(v)) o.namestring = v;
        } else if (a == "--levelstring") {
            if (value(v)) o.levelstring = v;
        } else if (a == "--lang") {
            if (value(v)) o.lang = v;
        } else if (a == "--lux") {
            if (value(v)) {
                o.lux = ParseFloat(v);
                if (!o.lux) out.error = "--lux needs a number, not " + v;
            }
        } else if (a == "--quit-after") {
            if (value(v)) {
                o.quitAfter = ParseFloat(v);
                if (!o.quitAfter || *o.quitAfter < 0)
                    out.error = "--quit-after needs seconds, not " + v;
            }
        } else if (a == "--size") {
            int w = 0, h = 0;
            if (value(v)) {
                if (ParseSize(v, w, h)) {
                    o.width = w;
                    o.height = h;
                } else {
                    out.error = "--size needs WIDTHxHEIGHT in pixels, not " + v;
                }
            }
        } else if (a == "--set") {
            if (value(v)) {
                if (v.find('=') == std::string::npos)
                    out.error = "--set needs NAME=VALUE, not " + v;
                else
                    o.settings.push_back(v);
            }
        } else if (a == "--renderer") {
            if (value(v)) {
                if (v == "software")
                    o.accelerated = false;
                else if (v == "accelerated")
                    o.accelerated = true;
                else
                    out.error = "--renderer is software or accelerated, not " + v;
            }
        } else {
            out.error = "unknown option " + a;
        }
    }
    if (!out.error && !o.headless && !o.script.empty()) out.error = "--script needs --headless";
    return out;
}
