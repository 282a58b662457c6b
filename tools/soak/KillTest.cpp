/*
 * Kills the game with SIGKILL at random moments of a solve and checks that its preference store
 * survived. For each level drawn, a first child plays the solve to its end and reports the store
 * at numbered checkpoints over a pipe. Later children play the same solve on a fresh folder and
 * are killed; the last checkpoint number they sent picks the reference states their store is
 * compared with. This depends on both runs making the same checkpoints in the same order, so
 * solve() must not branch on time, chance or withState.
 */
#include "KillTest.h"

#include "GameRun.h"

#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/program/ScriptRunner.h"
#include "puzzle/Solver.h"
#include "puzzle/SortingGame.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace soak {
namespace {

using State = std::map<std::string, std::string>;
using Clock = std::chrono::steady_clock;

// The kind is part of the value, so a key that keeps its text but changes its type counts as
// changed.
State stateOf(const engine::PreferenceStore& store) {
    State state;
    for (const auto& entry : store.entries()) {
        state[entry.key] = std::string(engine::PreferenceStore::kindName(entry.kind)) + " " + entry.value;
    }
    return state;
}

// Writes a checkpoint line to the parent: its number and, when asked, the
// store as it is now.
class Reporter {
public:
    Reporter(int fd, bool withState, engine::PreferenceStore& store)
        : fd_(fd), withState_(withState), store_(store) {}
    void checkpoint() {
        // Numbers start at 0 and rise by one, so a checkpoint's number is also its index in
        // Reference::states. The "s" lines that follow belong to the "c" line before them.
        std::string line = "c " + std::to_string(next_++) + "\n";
        if (withState_) {
            for (const auto& [key, value] : stateOf(store_)) {
                line += "s " + key + "\t" + value + "\n";
            }
        }
        // A pipe may take only part of a long report, so the rest is sent in further writes.
        for (std::size_t done = 0; done < line.size();) {
            const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
            if (n <= 0) {
                return;
            }
            done += static_cast<std::size_t>(n);
        }
    }

private:
    int fd_;
    bool withState_;
    engine::PreferenceStore& store_;
    int next_ = 0;
};

// Plays frames in chunks until `done`, a checkpoint after each chunk.
template <class Done> void playUntil(GameRun& run, Reporter& report, int chunk, int limit, Done done) {
    // The limit counts frames, not chunks: 600 frames in chunks of 5 make at most 120 checkpoints.
    // Reaching it is not reported, so a caller that needs the condition must test it again.
    for (int played = 0; played < limit && !done(); played += chunk) {
        run.frames(chunk);
        report.checkpoint();
    }
}

// The solve the child plays: open the puzzle, let its board settle, play the
// solver's moves by tapping the pillars, and wait until the game has recorded
// the success and gone back to the menu.
void solve(const std::filesystem::path& data, int level, int fd, bool withState) {
    GameRun run(data);
    Reporter report(fd, withState, run.services().prefs);
    run.openLevel(level);
    report.checkpoint();
    auto* game = run.board();
    playUntil(run, report, 5, 600, [&] {
        // Looked up again on each pass, because the board may not be built yet; the pointer found
        // last is the one used below.
        game = run.board();
        return game && game->AnimationCompleted();
    });
    if (!game) {
        return;
    }
    // The one-way overlay covers the board until it is dismissed, so it has to go before the first
    // pillar is tapped.
    if (auto* overlay = engine::ScriptRunner::find(run.world(), "Canvas/OneWayOverlay/Card/GotIt");
        overlay && overlay->activeInHierarchy()) {
        run.tap(GameRun::centre(*overlay));
        run.frames(30);
        report.checkpoint();
    }
    // The puzzle is read from the live board, so the moves suit exactly what this scene shows.
    const gemsort::Puzzle puzzle{game->slots(), game->startState(), game->endState(), game->pathMatrix(),
                                 game->maxMoves()};
    for (const auto& move : gemsort::solve(puzzle).moves) {
        for (const int pillar : {move.from, move.to}) {
            const auto& slots = game->uiSlots();
            if (pillar < 0 || static_cast<std::size_t>(pillar) >= slots.size() || !slots[pillar]) {
                return;
            }
            run.tap(GameRun::centre(slots[pillar]->object()));
            // One checkpoint right after the tap and another 12 frames later narrow down which
            // writes a kill may have interrupted.
            report.checkpoint();
            run.frames(12);
            report.checkpoint();
        }
        playUntil(run, report, 5, 600, [&] { return !game->Failed() && !game->PopupAnim(); });
    }
    playUntil(run, report, 10, 1800, [&] { return run.world().activeSceneName() != "GameLevel"; });
}

// Forks a child that plays the solve and reports its checkpoints on a pipe.
pid_t startSolve(const std::filesystem::path& data, int level, bool withState, int& readEnd) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The game is built only after the fork, so its SQLite connection belongs to the child
        // alone. The child then leaves by _exit, which skips the exit handlers and buffered output
        // it inherited from the parent.
        solve(data, level, fds[1], withState);
        ::close(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    // The caller now owns this end and must close it and wait for the child. The parent's copy of
    // the write end is already closed; while it stayed open, reading would never reach the end of
    // the file.
    readEnd = fds[0];
    return child;
}

// Blocks until the write end is closed, so the child must have ended or been killed. Also closes
// the descriptor.
std::string drain(int fd) {
    std::string text;
    char buffer[8192];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// The checkpoints of a run that was not killed: the store after each one,
// when it arrived (seconds after the start) and whether it changed the store.
struct Reference {
    // Both vectors have one entry per checkpoint; `writes` holds only the arrival times at which
    // the store differed from the checkpoint before.
    std::vector<State> states;
    std::vector<double> arrived;
    std::vector<double> writes;
    double seconds = 0;
};

Reference referenceOf(const std::filesystem::path& work, int level) {
    const auto data = work / ("reference-" + std::to_string(level));
    std::filesystem::remove_all(data);
    Reference reference;
    int fd = -1;
    const auto started = Clock::now();
    const pid_t child = startSolve(data, level, true, fd);
    if (child < 0) {
        return reference;
    }
    // A read can end in the middle of a line, so the unfinished tail waits here for the next read.
    std::string pending;
    char buffer[8192];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        const double now = std::chrono::duration<double>(Clock::now() - started).count();
        pending.append(buffer, static_cast<std::size_t>(n));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.rfind("c ", 0) == 0) {
                reference.states.emplace_back();
                reference.arrived.push_back(now);
            } else if (line.rfind("s ", 0) == 0 && !reference.states.empty()) {
                const auto tab = line.find('\t');
                // In "s curLevel", a tab and the value, the tab is at index 10, so the key is the
                // 8 characters from index 2 and the value is all that follows the tab.
                reference.states.back()[line.substr(2, tab - 2)] = line.substr(tab + 1);
            }
        }
    }
    ::close(fd);
    ::waitpid(child, nullptr, 0);
    reference.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    for (std::size_t i = 1; i < reference.states.size(); ++i) {
        if (reference.states[i] != reference.states[i - 1]) {
            reference.writes.push_back(reference.arrived[i]);
        }
    }
    std::filesystem::remove_all(data);
    return reference;
}

// When to kill: anywhere in the run, or, every other time, close to a
// moment the reference run wrote to the store.
double killMoment(const Reference& reference, std::mt19937& random) {
    if (reference.writes.empty() || std::uniform_int_distribution<int>(0, 1)(random) == 0) {
        // The range runs a tenth past the end, so some kills come after the solve is over: for a
        // run of 10 s the moment lies between 0 and 11 s.
        return std::uniform_real_distribution<double>(0.0, reference.seconds * 1.1)(random);
    }
    const double write =
        reference.writes[std::uniform_int_distribution<std::size_t>(0, reference.writes.size() - 1)(random)];
    // Up to 0.05 s either side of the write; a write at 0.02 s could give a negative moment, which
    // becomes 0.
    return std::max(0.0, write + std::uniform_real_distribution<double>(-0.05, 0.05)(random));
}

// Gives -1 when the child was killed before its first checkpoint; checkKilled() then has nothing
// to compare with.
int lastCheckpoint(const std::string& text) {
    int last = -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("c ", 0) == 0) {
            last = std::stoi(line.substr(2));
        }
    }
    return last;
}

bool integrityOk(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            // SQLite answers a sound database with the single row "ok", so the first row decides.
            ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        }
        sqlite3_finalize(check);
    }
    // A handle has to be closed even when opening failed.
    sqlite3_close(db);
    return ok;
}

// Checks the store a killed child left against the reference: each key
// holds what it held at the last checkpoint or what the next step wrote.
void checkKilled(const std::filesystem::path& data, int level, int checkpoint, const Reference& reference,
                 Figures& figures) {
    const std::string where =
        "level " + std::to_string(level) + ", killed after checkpoint " + std::to_string(checkpoint) + ": ";
    const auto file = data / "prefs.sqlite";
    if (checkpoint < 0 || !std::filesystem::exists(file)) {
        return;
    }
    engine::Log log;
    log.setQuiet(true);
    log.startCapture();
    // Opened by the game's own store class, as the next start of the game would, before the
    // integrity check reads the file.
    engine::PreferenceStore store(log, file);
    if (!store.movedAside().empty() || !store.savingAvailable()) {
        figures.violation(where + "the store did not open cleanly");
    }
    const State found = stateOf(store);
    if (!integrityOk(file)) {
        figures.violation(where + "the store fails its integrity check");
    }
    const auto count = static_cast<int>(reference.states.size());
    if (checkpoint >= count) {
        figures.violation(where + "more checkpoints than the reference run made");
        return;
    }
    const State& before = reference.states[static_cast<std::size_t>(checkpoint)];
    // After checkpoint 7 the store may match state 7 or state 8. At the last of 40 states, min(40,
    // 39) gives 39, so both sides are the same state.
    const State& after = reference.states[static_cast<std::size_t>(std::min(checkpoint + 1, count - 1))];
    // The union of the keys, so a key that was lost or should not exist is compared too, as
    // "(none)".
    std::map<std::string, int> keys;
    for (const auto* state : {&before, &after, &found}) {
        for (const auto& [key, value] : *state) {
            keys[key] = 0;
        }
    }
    auto valueIn = [](const State& state, const std::string& key) {
        const auto it = state.find(key);
        return it == state.end() ? std::string("(none)") : it->second;
    };
    for (const auto& [key, unused] : keys) {
        const std::string value = valueIn(found, key);
        ++figures.writesChecked;
        // Each key is judged alone: a kill between two writes of one step may leave one key new
        // and the other old.
        if (value != valueIn(before, key) && value != valueIn(after, key)) {
            figures.violation(where + key + " = " + value + ", expected " + valueIn(before, key) + " or " +
                              valueIn(after, key));
        }
    }
}

} // namespace

void killTest(double seconds, const std::filesystem::path& work, std::mt19937& random, Figures& figures) {
    std::map<int, Reference> references;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::uniform_int_distribution<int> levels(1, 100);
    while (Clock::now() < end) {
        const int level = levels(random);
        auto found = references.find(level);
        if (found == references.end()) {
            // A level's reference run is made once, when the level is first drawn, and its time
            // counts towards `seconds`.
            found = references.emplace(level, referenceOf(work, level)).first;
            ++figures.runs;
        }
        const Reference& reference = found->second;
        if (reference.states.empty()) {
            figures.violation("level " + std::to_string(level) + ": the solve made no checkpoint");
            continue;
        }
        const auto data = work / ("killed-" + std::to_string(figures.kills));
        std::filesystem::remove_all(data);
        int fd = -1;
        // Runs without states: nobody reads the pipe before the kill, and a full pipe would block
        // the child.
        const pid_t child = startSolve(data, level, false, fd);
        if (child < 0) {
            figures.violation("cannot start a solve");
            return;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(killMoment(reference, random)));
        ::kill(child, SIGKILL);
        // The child is not yet waited for, so its process id was still its own at the kill even if
        // it had already ended.
        const std::string text = drain(fd);
        ::waitpid(child, nullptr, 0);
        ++figures.runs;
        ++figures.kills;
        checkKilled(data, level, lastCheckpoint(text), reference, figures);
        std::filesystem::remove_all(data);
    }
}

} // namespace soak
