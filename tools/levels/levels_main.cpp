// levels: the level pipeline on the command line. Puzzles are read and written in the common
// one-line form (81 characters, '.' or '0' for an empty cell) or as level files (the JSON text
// of a board); packs are the shipped form, one level a line (see session/LevelPack.h).
#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Grader.h"
#include "Grid.h"
#include "LevelMaker.h"
#include "ModeBand.h"
#include "PuzzleGenerator.h"
#include "Solver.h"
#include "session/DataGame.h"
#include "session/LevelPack.h"

namespace {

constexpr const char* kUsage = R"(usage: levels COMMAND [OPTIONS] [FILE...]

Puzzles come from FILEs (or standard input): one puzzle a line in the one-line form (the
first 81 characters of the line; '#' lines are skipped), or level files named *.json.

  solve [--limit N] [--json] FILE...   count solutions (up to N, default 2); print
                                       "unique|multiple|none SOLUTION", or with --json the
                                       level file of each unique puzzle
  grade [--summary] FILE...            print "PUZZLE RATING TECHNIQUE GIVENS"; with --summary
                                       only the histogram of techniques
  minimal [--count N] [--seed S] [--symmetry none|rotational]
                                       random minimal puzzles with one solution, one a line
  grid [--count N] [--seed S]          random solved grids as digits separated by blanks, the
                                       form level_generator takes
  generate --mode MODE --count N [--seed S] [--threads T] [--out FILE]
                                       the levels of MODE (Easy, Medium, Hard, Expert) as a pack
  pack --out FILE LEVEL_FILE...        pack level files (in the order given) after checking each
                                       is a well-formed level with exactly one solution
  check [--mode MODE] PACK             check every level of a pack (form, one solution, and with
                                       --mode the mode's band); print count, givens, histogram
  example --technique NAME [--seed S] [--threads T]
                                       a random puzzle whose hardest technique is NAME and that
                                       needs nothing else beyond singles (for the grader's tests)
  json PACK INDEX                      print the level file of level INDEX of a pack
  export PACK FOLDER                   write every level of a pack as FOLDER/Level_<i>.json
)";

struct Args {
    std::vector<std::string> files;
    std::map<std::string, std::string> options;  // "--count" -> "10"; flags map to ""
};

bool IsFlag(const std::string& name) {
    return name == "--json" || name == "--summary";
}

bool ParseArgs(int argc, char** argv, int first, Args& args) {
    for (int i = first; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--", 0) == 0) {
            if (IsFlag(a)) {
                args.options[a] = "";
            } else if (i + 1 < argc) {
                args.options[a] = argv[++i];
            } else {
                std::fprintf(stderr, "levels: %s needs a value\n", a.c_str());
                return false;
            }
        } else {
            args.files.push_back(a);
        }
    }
    return true;
}

bool ToInt64(const std::string& text, int64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// The option's value as an integer, def when absent; false (with a message) when malformed.
bool IntOption(const Args& args, const std::string& name, int64_t def, int64_t& out) {
    const auto it = args.options.find(name);
    if (it == args.options.end()) {
        out = def;
        return true;
    }
    if (ToInt64(it->second, out)) return true;
    std::fprintf(stderr, "levels: %s \"%s\" is not an integer\n", name.c_str(), it->second.c_str());
    return false;
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "levels: cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

struct Puzzle {
    Grid givens;
    std::optional<Grid> solution;  // from a level file
    std::string where;             // file:line, for messages
};

// A level file's board as givens and solution; the reason it is not a level otherwise.
std::string LevelFromGame(const DataGame& game, Grid& givens, Grid& solution) {
    if (game.blocks.size() != 81)
        return "has " + std::to_string(game.blocks.size()) + " cells, not 81";
    for (int i = 0; i < 81; ++i) {
        const DataBlock& b = game.blocks[static_cast<size_t>(i)];
        if (b.andNum < 1 || b.andNum > 9) return "cell " + std::to_string(i) + ": andNum not 1-9";
        for (bool note : b.hintNum)
            if (note) return "cell " + std::to_string(i) + ": a note is set";
        if (b.canEdit ? b.num != 0 : b.num != b.andNum)
            return "cell " + std::to_string(i) + ": num does not fit canEdit and andNum";
        givens[i] = static_cast<uint8_t>(b.canEdit ? 0 : b.num);
        solution[i] = static_cast<uint8_t>(b.andNum);
    }
    if (!solution.IsValidSolution()) return "andNum is not a solved grid";
    return {};
}

bool ReadPuzzles(const std::vector<std::string>& files, std::vector<Puzzle>& out) {
    std::vector<std::string> sources = files;
    if (sources.empty()) sources.push_back("-");
    for (const std::string& path : sources) {
        std::string text;
        if (path == "-") {
            std::ostringstream s;
            s << std::cin.rdbuf();
            text = s.str();
        } else if (!ReadText(path, text)) {
            return false;
        }
        if (path.size() > 5 && path.ends_with(".json")) {
            const auto game = DataGameFromJson(text);
            if (!game) {
                std::fprintf(stderr, "levels: %s: %s\n", path.c_str(), game.error().c_str());
                return false;
            }
            Puzzle p{{}, Grid{}, path};
            if (const std::string problem = LevelFromGame(*game, p.givens, *p.solution);
                !problem.empty()) {
                std::fprintf(stderr, "levels: %s: %s\n", path.c_str(), problem.c_str());
                return false;
            }
            out.push_back(p);
            continue;
        }
        std::istringstream lines(text);
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            const auto g = Grid::FromLine(std::string_view(line).substr(0, 81));
            if (!g) {
                std::fprintf(stderr, "levels: %s:%d: not a puzzle of 81 cells\n", path.c_str(), n);
                return false;
            }
            out.push_back({*g, std::nullopt, path + ":" + std::to_string(n)});
        }
    }
    return true;
}

std::string PackLine(const Grid& givens, const Grid& solution) {
    return givens.ToLine('.') + " " + solution.ToLine('.');
}

std::string SpacedDigits(const Grid& g) {
    std::string s;
    for (int i = 0; i < 81; ++i) {
        if (i) s += ' ';
        s += static_cast<char>('0' + g[i]);
    }
    return s;
}

std::string Rating(int tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

bool WriteText(const std::string& path, const std::string& text) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "levels: cannot write %s\n", temp.c_str());
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::fprintf(stderr, "levels: cannot replace %s: %s\n", path.c_str(), ec.message().c_str());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<LevelPack> LoadPack(const std::string& path) {
    std::string text, error;
    if (!ReadText(path, text)) return std::nullopt;
    auto pack = LevelPack::Parse(text, &error);
    if (!pack) std::fprintf(stderr, "levels: %s: %s\n", path.c_str(), error.c_str());
    return pack;
}

// ---- commands ---------------------------------------------------------------------------

int Solve(const Args& args) {
    int64_t limit = 2;
    if (!IntOption(args, "--limit", 2, limit) || limit < 1) return 2;
    std::vector<Puzzle> puzzles;
    if (!ReadPuzzles(args.files, puzzles)) return 1;
    const bool json = args.options.count("--json") > 0;
    int failures = 0;
    for (const Puzzle& p : puzzles) {
        const auto r = Solver::Count(p.givens, static_cast<int>(limit));
        if (json) {
            if (r.count != 1) {
                std::fprintf(stderr, "levels: %s: %s\n", p.where.c_str(),
                             r.count ? "more than one solution" : "no solution");
                ++failures;
                continue;
            }
            DataGame game;
            for (int i = 0; i < 81; ++i) {
                DataBlock b;
                b.num = p.givens[i];
                b.canEdit = p.givens[i] == 0;
                b.andNum = r.solution[i];
                game.blocks.push_back(b);
            }
            std::printf("%s\n", ToJson(game).c_str());
            continue;
        }
        const char* status = r.count == 0 ? "none" : r.count == 1 ? "unique" : "multiple";
        std::printf("%s %s\n", status, r.count ? r.solution.ToLine().c_str() : "-");
    }
    return failures ? 1 : 0;
}

int GradeCommand(const Args& args) {
    std::vector<Puzzle> puzzles;
    if (!ReadPuzzles(args.files, puzzles)) return 1;
    const bool summary = args.options.count("--summary") > 0;
    std::array<int, kTechniqueCount> histogram{};
    for (const Puzzle& p : puzzles) {
        const auto g = Grader::Rate(p.givens);
        if (g.broken) {
            std::printf("%s broken\n", p.givens.ToLine().c_str());
            continue;
        }
        ++histogram[static_cast<size_t>(g.hardest)];
        if (!summary)
            std::printf("%s %s %s %d\n", p.givens.ToLine().c_str(),
                        Rating(g.RatingTenths()).c_str(), std::string(Name(g.hardest)).c_str(),
                        p.givens.Givens());
    }
    if (summary)
        for (int t = 0; t < kTechniqueCount; ++t)
            if (histogram[static_cast<size_t>(t)])
                std::printf("%-20s %s %d\n", std::string(Name(static_cast<Technique>(t))).c_str(),
                            Rating(kRatingTenths[static_cast<size_t>(t)]).c_str(),
                            histogram[static_cast<size_t>(t)]);
    return 0;
}

int Minimal(const Args& args) {
    int64_t count = 1, seed = 0;
    if (!IntOption(args, "--count", 1, count) || !IntOption(args, "--seed", 0, seed)) return 2;
    const auto it = args.options.find("--symmetry");
    const auto symmetry =
        PuzzleGenerator::SymmetryFromName(it == args.options.end() ? "none" : it->second);
    if (!symmetry) {
        std::fprintf(stderr, "levels: --symmetry is none or rotational\n");
        return 2;
    }
    PuzzleGenerator gen(static_cast<uint64_t>(seed));
    for (int64_t i = 0; i < count; ++i)
        std::printf("%s\n", gen.Next(*symmetry, 0).givens.ToLine().c_str());
    return 0;
}

int GridCommand(const Args& args) {
    int64_t count = 1, seed = 0;
    if (!IntOption(args, "--count", 1, count) || !IntOption(args, "--seed", 0, seed)) return 2;
    PuzzleGenerator gen(static_cast<uint64_t>(seed));
    for (int64_t i = 0; i < count; ++i)
        std::printf("%s\n", SpacedDigits(gen.RandomSolution()).c_str());
    return 0;
}

int Generate(const Args& args) {
    const auto mode = args.options.find("--mode");
    const ModeBand* band = mode == args.options.end() ? nullptr : ModeBand::ForFolder(mode->second);
    if (!band) {
        std::fprintf(stderr, "levels: --mode is one of Easy, Medium, Hard, Expert\n");
        return 2;
    }
    int64_t count = 0, seed = 1, threads = 0;
    const int64_t cores = std::max(1u, std::thread::hardware_concurrency());
    if (!IntOption(args, "--count", 0, count) || !IntOption(args, "--seed", 1, seed) ||
        !IntOption(args, "--threads", cores, threads) || count < 1 || threads < 1)
        return 2;
    LevelMaker::Options options;
    options.band = band;
    options.count = static_cast<int>(count);
    options.seed = static_cast<uint64_t>(seed);
    options.threads = static_cast<int>(threads);
    LevelMaker::Stats stats;
    auto levels = LevelMaker::Make(options, &stats);
    if (static_cast<int64_t>(levels.size()) < count) {
        std::fprintf(stderr, "levels: only %zu levels in %lld candidates\n", levels.size(),
                     static_cast<long long>(stats.candidates));
        return 1;
    }
    LevelMaker::OrderForPlay(levels);
    std::string text = "# " + std::string(band->folder) + ": " + std::to_string(levels.size()) +
                       " levels, made by: levels generate --mode " + std::string(band->folder) +
                       " --count " + std::to_string(count) + " --seed " + std::to_string(seed) +
                       "\n# " + std::to_string(stats.accepted) + " of " +
                       std::to_string(stats.candidates) + " candidates fitted the band\n";
    for (const auto& l : levels) text += PackLine(l.givens, l.solution) + "\n";
    const auto out = args.options.find("--out");
    if (out == args.options.end()) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    return WriteText(out->second, text) ? 0 : 1;
}

int Pack(const Args& args) {
    const auto out = args.options.find("--out");
    if (out == args.options.end() || args.files.empty()) {
        std::fprintf(stderr, "levels: pack --out FILE LEVEL_FILE...\n");
        return 2;
    }
    std::vector<Puzzle> puzzles;
    if (!ReadPuzzles(args.files, puzzles)) return 1;
    std::string text = "# packed from level files:";
    for (const auto& f : args.files) {
        text += ' ';
        text += std::filesystem::path(f).filename().string();
    }
    text += "\n";
    for (const Puzzle& p : puzzles) {
        if (!p.solution) {
            std::fprintf(stderr, "levels: %s: not a level file\n", p.where.c_str());
            return 1;
        }
        const auto r = Solver::Count(p.givens, 2);
        if (r.count != 1 || r.solution != *p.solution) {
            std::fprintf(stderr, "levels: %s: %s\n", p.where.c_str(),
                         r.count == 0   ? "no solution"
                         : r.count == 2 ? "more than one solution"
                                        : "its andNum is not the solution of its givens");
            return 1;
        }
        text += PackLine(p.givens, *p.solution) + "\n";
    }
    return WriteText(out->second, text) ? 0 : 1;
}

int Check(const Args& args) {
    if (args.files.size() != 1) {
        std::fprintf(stderr, "levels: check [--mode MODE] PACK\n");
        return 2;
    }
    const ModeBand* band = nullptr;
    if (const auto mode = args.options.find("--mode"); mode != args.options.end()) {
        band = ModeBand::ForFolder(mode->second);
        if (!band) {
            std::fprintf(stderr, "levels: --mode is one of Easy, Medium, Hard, Expert\n");
            return 2;
        }
    }
    const auto pack = LoadPack(args.files[0]);
    if (!pack) return 1;
    std::array<int, kTechniqueCount> histogram{};
    int minGivens = 81, maxGivens = 0, failures = 0;
    for (int i = 0; i < pack->Count(); ++i) {
        Grid givens, solution;
        const std::string problem = LevelFromGame(*pack->Level(i), givens, solution);
        const auto r = Solver::Count(givens, 2);
        const auto g = Grader::Rate(givens);
        const int n = givens.Givens();
        std::string fault = problem;
        if (fault.empty() && (r.count != 1 || r.solution != solution))
            fault = "not exactly one solution";
        if (fault.empty() && band && !band->Accepts(g, n))
            fault = "outside the band: " + std::string(Name(g.hardest)) + ", " + std::to_string(n) +
                    " givens";
        if (!fault.empty()) {
            std::printf("level %d: %s\n", i, fault.c_str());
            ++failures;
        }
        minGivens = std::min(minGivens, n);
        maxGivens = std::max(maxGivens, n);
        ++histogram[static_cast<size_t>(g.hardest)];
    }
    std::printf("%d levels, givens %d-%d, %d faults\n", pack->Count(), minGivens, maxGivens,
                failures);
    for (int t = 0; t < kTechniqueCount; ++t)
        if (histogram[static_cast<size_t>(t)])
            std::printf("  %-20s %s %d\n", std::string(Name(static_cast<Technique>(t))).c_str(),
                        Rating(kRatingTenths[static_cast<size_t>(t)]).c_str(),
                        histogram[static_cast<size_t>(t)]);
    return failures ? 1 : 0;
}

// Whether the grade needs technique and, beyond singles, nothing else.
bool NeedsOnly(const Grader::Grade& g, Technique technique) {
    if (!g.solved || g.hardest != technique) return false;
    for (int t = static_cast<int>(Technique::Pointing); t < kTechniqueCount; ++t)
        if (t != static_cast<int>(technique) && g.uses[static_cast<size_t>(t)]) return false;
    return true;
}

int Example(const Args& args) {
    const auto name = args.options.find("--technique");
    const auto technique =
        name == args.options.end() ? std::nullopt : TechniqueFromName(name->second);
    if (!technique || *technique == Technique::NeedsTrial) {
        std::fprintf(stderr, "levels: --technique is one of hidden-single-box ... forcing-chain\n");
        return 2;
    }
    int64_t seed = 1, threads = 0;
    const int64_t cores = std::max(1u, std::thread::hardware_concurrency());
    if (!IntOption(args, "--seed", 1, seed) || !IntOption(args, "--threads", cores, threads) ||
        threads < 1)
        return 2;
    // Candidate i is drawn from its own seed and the lowest i found wins, so the answer does
    // not depend on the number of threads.
    std::atomic<int64_t> next{0}, best{INT64_MAX};
    std::mutex lock;
    std::string found;
    const auto work = [&] {
        for (;;) {
            const int64_t i = next.fetch_add(1);
            if (i >= best.load()) return;
            PuzzleGenerator gen(static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ull +
                                static_cast<uint64_t>(i));
            const int minGivens = std::uniform_int_distribution<int>(17, 36)(gen.Rng());
            const auto p = gen.Next(PuzzleGenerator::Symmetry::None, minGivens);
            if (!NeedsOnly(Grader::Rate(p.givens), *technique)) continue;
            std::lock_guard<std::mutex> guard(lock);
            if (i < best.load()) {
                best = i;
                found = p.givens.ToLine();
            }
        }
    };
    std::vector<std::thread> pool;
    for (int64_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    std::printf("%s\n", found.c_str());
    return 0;
}

int Json(const Args& args) {
    int64_t index = 0;
    if (args.files.size() != 2 || !ToInt64(args.files[1], index)) {
        std::fprintf(stderr, "levels: json PACK INDEX\n");
        return 2;
    }
    const auto pack = LoadPack(args.files[0]);
    if (!pack) return 1;
    const auto text =
        index <= pack->Count() ? pack->LevelJson(static_cast<int>(index)) : std::nullopt;
    if (!text) {
        std::fprintf(stderr, "levels: the pack has levels 0 to %d\n", pack->Count() - 1);
        return 1;
    }
    std::printf("%s\n", text->c_str());
    return 0;
}

int Export(const Args& args) {
    if (args.files.size() != 2) {
        std::fprintf(stderr, "levels: export PACK FOLDER\n");
        return 2;
    }
    const auto pack = LoadPack(args.files[0]);
    if (!pack) return 1;
    const std::filesystem::path folder = args.files[1];
    for (int i = 0; i < pack->Count(); ++i)
        if (!WriteText((folder / ("Level_" + std::to_string(i) + ".json")).string(),
                       *pack->LevelJson(i)))
            return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    Args args;
    if (!ParseArgs(argc, argv, 2, args)) return 2;
    if (command == "solve") return Solve(args);
    if (command == "grade") return GradeCommand(args);
    if (command == "minimal") return Minimal(args);
    if (command == "grid") return GridCommand(args);
    if (command == "generate") return Generate(args);
    if (command == "pack") return Pack(args);
    if (command == "check") return Check(args);
    if (command == "example") return Example(args);
    if (command == "json") return Json(args);
    if (command == "export") return Export(args);
    std::fputs(kUsage, stderr);
    return 2;
}
