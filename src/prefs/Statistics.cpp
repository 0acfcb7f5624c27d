#include "prefs/Statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/IAppInfo.h"
#include "platform/ISettingsStore.h"
#include "platform/LocalDateTime.h"
#include "platform/Runtime.h"
#include "prefs/GameManager.h"
#include "prefs/GameModeType.h"

Statistics* Statistics::intance = nullptr;

namespace {

constexpr const char* kOpenGame = "StatsOpenGame";
constexpr const char* kFigureKeys[] = {"StatsStarted_",   "StatsFinished_", "StatsBestTime_",
                                       "StatsTotalTime_", "StatsStreak_",   "StatsLongestStreak_",
                                       "StatsLastDay_",   "StatsHints_",    "StatsExplained_"};

ISettingsStore* Store() {
    return Runtime::Exists() ? Runtime::Get().services.store : nullptr;
}

bool IsMode(int32_t mode) {
    return mode >= 0 && mode < Statistics::kModes;
}

std::string Key(const char* prefix, int32_t mode) {
    return prefix + GameModeName(static_cast<GameModeType>(mode));
}

void LogCorrupt(const std::string& key, const std::string& value) {
    if (Runtime::Exists())
        Runtime::Get().Log("Statistics: " + key + " holds " + value + ", read as 0");
}

// A count, a streak or a day: never below 0, so a stored negative one is corrupt and reads 0.
int32_t ReadInt(const char* prefix, int32_t mode) {
    ISettingsStore* s = Store();
    const int32_t v = s ? s->GetInt(Key(prefix, mode)) : 0;
    if (v >= 0) return v;
    LogCorrupt(Key(prefix, mode), std::to_string(v));
    return 0;
}

// Seconds: a negative or endless stored time is corrupt and reads 0.
float ReadTime(const char* prefix, int32_t mode) {
    ISettingsStore* s = Store();
    const float v = s ? s->GetFloat(Key(prefix, mode)) : 0;
    if (std::isfinite(v) && v >= 0) return v;
    LogCorrupt(Key(prefix, mode), std::to_string(v));
    return 0;
}

// n more, held at the largest 32-bit count rather than wrapping round to a negative one.
int32_t Plus(int32_t v, int32_t n) {
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{v} + n, std::numeric_limits<int32_t>::max()));
}

void Add(const char* prefix, int32_t mode, int32_t n) {
    if (ISettingsStore* s = Store(); s && IsMode(mode))
        s->SetInt(Key(prefix, mode), Plus(ReadInt(prefix, mode), n));
}

std::string Seconds(bool any, float s) {
    return any ? std::to_string(GameManager::ToWholeSeconds(s)) : std::string("-");
}

}  // namespace

Statistics::Statistics() {
    intance = this;
}

Statistics::~Statistics() {
    if (intance == this) intance = nullptr;
}

int32_t Statistics::Figures::FinishRate() const {
    if (started <= 0) return 0;
    return static_cast<int32_t>(std::lround(100.0 * finished / started));
}

float Statistics::Figures::AverageTime() const {
    return finished > 0 ? totalTime / static_cast<float>(finished) : 0;
}

int64_t Statistics::Today() const {
    if (!appInfo) return 0;
    const LocalDate d = appInfo->Today();
    LocalDateTime t;
    t.year = d.year;
    t.month = d.month;
    t.day = d.dayOfMonth;
    return t.SecondsSinceEpoch() / 86400;
}

Statistics::Figures Statistics::Read(int32_t mode, int64_t today) {
    Figures f;
    ISettingsStore* s = Store();
    if (!s || !IsMode(mode)) return f;
    f.started = ReadInt("StatsStarted_", mode);
    f.finished = ReadInt("StatsFinished_", mode);
    f.bestTime = ReadTime("StatsBestTime_", mode);
    f.totalTime = ReadTime("StatsTotalTime_", mode);
    f.longestStreak = ReadInt("StatsLongestStreak_", mode);
    // The run holds while its last day is today or yesterday: a finish today carries it on.
    const int64_t last = ReadInt("StatsLastDay_", mode);
    const bool holds =
        s->HasKey(Key("StatsLastDay_", mode)) && (last == today || last + 1 == today);
    f.currentStreak = holds ? ReadInt("StatsStreak_", mode) : 0;
    f.hints = ReadInt("StatsHints_", mode);
    f.explained = ReadInt("StatsExplained_", mode);
    return f;
}

void Statistics::GameStarted(int32_t mode) {
    ISettingsStore* s = Store();
    if (!s || !IsMode(mode)) return;
    Add("StatsStarted_", mode, 1);
    s->SetInt(kOpenGame, mode);
}

void Statistics::GameFinished(int32_t mode, float seconds) {
    ISettingsStore* s = Store();
    if (!s || !IsMode(mode) || !s->HasKey(kOpenGame) || s->GetInt(kOpenGame, -1) != mode) return;
    s->DeleteKey(kOpenGame);
    Add("StatsFinished_", mode, 1);
    const float time = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    const std::string best = Key("StatsBestTime_", mode);
    if (!s->HasKey(best) || time < ReadTime("StatsBestTime_", mode)) s->SetFloat(best, time);
    const float total = ReadTime("StatsTotalTime_", mode) + time;
    s->SetFloat(Key("StatsTotalTime_", mode),
                std::isfinite(total) ? total : std::numeric_limits<float>::max());

    const int64_t today = Today();
    const std::string lastKey = Key("StatsLastDay_", mode);
    const bool any = s->HasKey(lastKey);
    const int64_t last = s->GetInt(lastKey);
    int32_t streak = ReadInt("StatsStreak_", mode);
    if (!any || last + 1 < today || last > today)
        streak = 1;  // the first, a gap, or the clock set back: a new run
    else if (last + 1 == today)
        streak = Plus(streak, 1);  // a finish yesterday and one today; a second finish on
                                   // the same day adds none
    s->SetInt(Key("StatsStreak_", mode), streak);
    s->SetInt(Key("StatsLongestStreak_", mode),
              std::max(streak, ReadInt("StatsLongestStreak_", mode)));
    s->SetInt(lastKey, static_cast<int>(today));
}

void Statistics::HintUsed(int32_t mode) {
    Add("StatsHints_", mode, 1);
}

void Statistics::StepExplained(int32_t mode) {
    Add("StatsExplained_", mode, 1);
}

void Statistics::Reset() {
    ISettingsStore* s = Store();
    if (!s) return;
    for (int32_t mode = 0; mode < kModes; ++mode)
        for (const char* prefix : kFigureKeys) s->DeleteKey(Key(prefix, mode));
    if (s->HasKey(kOpenGame)) Add("StatsStarted_", s->GetInt(kOpenGame, -1), 1);
}

std::string Statistics::Line(int32_t mode, const Figures& f) {
    return GameModeName(static_cast<GameModeType>(mode)) + " started " + std::to_string(f.started) +
           " finished " + std::to_string(f.finished) + " rate " + std::to_string(f.FinishRate()) +
           "% best " + Seconds(f.finished > 0, f.bestTime) + " average " +
           Seconds(f.finished > 0, f.AverageTime()) + " streak " + std::to_string(f.currentStreak) +
           " longest " + std::to_string(f.longestStreak) + " hints " + std::to_string(f.hints) +
           " explained " + std::to_string(f.explained);
}
