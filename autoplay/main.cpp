// varkonda_autoplay: plays whole games by the machine and reports every
// violation of the game's rules and books, with the command that replays a
// failing game.

#include "autoplay/autoplay.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void usage() {
    std::puts("varkonda_autoplay [--games N] [--seed S] [--turn-cap T] [--program-dir DIR]\n"
              "                  [--no-checks] [--lean] [--files-in-memory] [--verbose]\n"
              "Plays N games with the seeds S, S+1, ... (default: 100 games from seed 1).\n"
              "--no-checks plays without the referee, to measure the game's own speed.\n"
              "--lean: the players only buy, build and pay; no trade, no mortgage between\n"
              "rolls, no save and load.\n"
              "--files-in-memory: every file in memory, none on the disk: the same games\n"
              "without a system call, the baseline of the measured speed.\n"
              "--seats XY: two players, one letter a seat: k the computer \"Kezdő\", h \"Haladó\",\n"
              "g the machine players above; the seats swap in every other game. Prints\n"
              "each kind's wins with a 95 % confidence interval.");
}

// Only h and k are looked for; g, like any letter besides those two, falls through to Person, the
// seat answered by the machine players.
vk::Seat seatOf(char letter) {
    return letter == 'h' ? vk::Seat::Advanced : letter == 'k' ? vk::Seat::Beginner : vk::Seat::Person;
}

// The Wilson score interval: sound also near 0 and 100 %.
void printShare(const char* what, long wins, long games) {
    // Without a decided game there is no share to speak of, and the divisions by n below need at
    // least one.
    if (games <= 0)
        return;
    // For 8 wins in 10 games p is 0.8, centre comes to about 0.717 and half to about 0.227, so the
    // line shows 80.0 % with the interval 49.0-94.3 %. The interval isn't centred on p: it is
    // pulled towards 50 %, the more so the fewer the games. With no wins centre equals half and
    // the lower end is exactly 0.
    const double n = static_cast<double>(games);
    const double p = static_cast<double>(wins) / n;
    const double z = 1.96;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    std::printf("%s: %ld of %ld decided games, %.1f %% (95 %% interval %.1f-%.1f %%)\n", what, wins, games,
                100 * p, 100 * (centre - half), 100 * (centre + half));
}

} // namespace

// Reads the options, plays the games one after another, adds up their results and prints the
// totals. The exit code is 0 when no game had a violation, 1 when at least one had, and 2 for an
// argument it can't use.
int main(int argc, char** argv) {
    long games = 100;
    std::uint64_t firstSeed = 1;
    // One settings object serves the whole run: the options fill it once, and the loop over the
    // games changes only the seed and, in a duel, the players and seats.
    vk::autoplay::Settings settings;
#ifdef VARKONDA_GAME_DIR
    // A default fixed when the program is built. It is set before the arguments are read, so
    // --program-dir replaces it.
    settings.programDir = VARKONDA_GAME_DIR;
#endif
    bool verbose = false;
    std::string duel; // --seats
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last fails its own test below and ends in the
        // usage text, so argv is not read past its end.
        const bool hasValue = i + 1 < argc;
        if (arg == "--games" && hasValue) {
            games = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--seed" && hasValue) {
            firstSeed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--turn-cap" && hasValue) {
            settings.turnCap = static_cast<int>(std::strtol(argv[++i], nullptr, 10));
        } else if (arg == "--program-dir" && hasValue) {
            settings.programDir = argv[++i];
        } else if (arg == "--no-checks") {
            settings.checks = false;
        } else if (arg == "--lean") {
            settings.lean = true;
        } else if (arg == "--files-in-memory") {
            settings.filesInMemory = true;
        } else if (arg == "--seats" && hasValue && std::strlen(argv[i + 1]) == 2) {
            // The length test above lets through exactly two letters, so duel[0] and duel[1] exist
            // wherever duel isn't empty. A value of another length leads to the usage text.
            duel = argv[++i];
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            usage();
            // Asking for help is a success; an unknown or incomplete argument is not, and no game
            // is played in either case.
            return arg == "--help" ? 0 : 2;
        }
    }

    long ended = 0, capped = 0, failed = 0, violations = 0, rolls = 0, turns = 0;
    long firstKindWins = 0, secondKindWins = 0;
    double playCpuSeconds = 0;
    const auto start = std::chrono::steady_clock::now();
    // Both clocks start before the first game, so these totals include the set-up of each game;
    // playCpuSeconds is added up apart from them to leave it out.
    const std::clock_t cpuStart = std::clock();
    for (long g = 0; g < games; ++g) {
        // Game g depends on the seed firstSeed + g, so with --seed 10 the third game has seed 12
        // and can be started directly by that number.
        settings.seed = firstSeed + static_cast<std::uint64_t>(g);
        // The first kind sits first in even games, second in odd ones.
        const bool swapped = g % 2 == 1;
        if (!duel.empty()) {
            settings.players = 2;
            // Clears the seats of the game before. Seats are indexed by player number, so a duel
            // fills 1 and 2 and leaves index 0 alone.
            settings.seats = {};
            settings.seats[swapped ? 2 : 1] = seatOf(duel[0]);
            settings.seats[swapped ? 1 : 2] = seatOf(duel[1]);
        }
        const vk::autoplay::Result r = vk::autoplay::playGame(settings);
        // A game stopped by the turn cap has no winner and counts for neither kind. Unswapped, a
        // win of player 1 belongs to the first kind; swapped, the test is true for player 2, who
        // then holds the first kind's seat.
        if (!duel.empty() && r.oneLeft)
            ++((r.winner == 1) != swapped ? firstKindWins : secondKindWins);
        rolls += r.rolls;
        playCpuSeconds += r.playCpuSeconds;
        turns += r.turns;
        ended += r.oneLeft ? 1 : 0;
        capped += r.capped ? 1 : 0;
        violations += r.violationCount;
        if (verbose)
            std::printf("seed %llu: %d players, %ld rolls, %s%s, %d violations\n",
                        static_cast<unsigned long long>(r.seed), r.players, r.rolls,
                        r.capped ? "turn cap" : r.oneLeft ? "won by player " : "unfinished",
                        r.oneLeft ? std::to_string(r.winner).c_str() : "", r.violationCount);
        // From here on only games with violations are reported; failed counts such games, while
        // violations adds up every single finding.
        if (r.violationCount == 0)
            continue;
        ++failed;
        std::printf("seed %llu: %d violation(s)\n", static_cast<unsigned long long>(r.seed), r.violationCount);
        for (const std::string& v : r.violations)
            std::printf("  - %s\n", v.c_str());
        if (!r.lastSteps.empty())
            std::printf("  before it:\n");
        for (const std::string& step : r.lastSteps)
            std::printf("    %s\n", step.c_str());
        // The failing seed becomes the first seed of a run of one game, so g is 0 there and the
        // seed is unchanged. The quotes keep a directory with spaces in one argument.
        std::printf("  replay: %s --seed %llu --games 1 --turn-cap %d --program-dir '%s' --verbose\n", argv[0],
                    static_cast<unsigned long long>(r.seed), settings.turnCap, settings.programDir.c_str());
    }
    // The steady clock doesn't jump when the system time is set, so the elapsed time can't come
    // out negative.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The machine may be shared: the processor time is the fair figure.
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;

    std::printf("%ld games from seed %llu: %ld ended with one player left, %ld reached the turn cap of %d "
                "(%.1f %%), %ld violation(s) in %ld game(s)\n",
                games, static_cast<unsigned long long>(firstSeed), ended, capped, settings.turnCap,
                games > 0 ? 100.0 * static_cast<double>(capped) / static_cast<double>(games) : 0.0,
                violations, failed);
    // A roll is a press of the roll button; a turn ends when it passes to
    // the next player, so doubles make a turn of several rolls.
    const auto per = [](long count, double cpu) { return cpu > 0 ? static_cast<double>(count) / cpu : 0.0; };
    // For example, 12000 rolls in 0.5 s of processor time print as 24000 a second. A run too short
    // for the clock to measure, or one of no games, prints 0 instead of dividing by zero.
    std::printf("%ld rolls, %ld turns in %.2f s (%.2f s of processor time)%s%s: rolls_per_cpu_s=%.0f "
                "turns_per_cpu_s=%.0f cpu_ms_per_game=%.2f\n",
                rolls, turns, seconds, cpuSeconds, settings.checks ? "" : " without the referee",
                settings.filesInMemory ? ", files in memory" : "", per(rolls, cpuSeconds), per(turns, cpuSeconds),
                games > 0 ? 1000.0 * cpuSeconds / static_cast<double>(games) : 0.0);
    // The same from the first roll of each game to its end, without the
    // set-up that starts it.
    std::printf("in play, %.2f s of processor time: rolls_per_play_cpu_s=%.0f turns_per_play_cpu_s=%.0f\n",
                playCpuSeconds, per(rolls, playCpuSeconds), per(turns, playCpuSeconds));
    // Both shares are taken of the decided games only, so the two percentages add up to 100
    // however many games reached the turn cap.
    if (!duel.empty()) {
        const std::string first = std::string("seat kind ") + duel[0];
        const std::string second = std::string("seat kind ") + duel[1];
        printShare(first.c_str(), firstKindWins, firstKindWins + secondKindWins);
        printShare(second.c_str(), secondKindWins, firstKindWins + secondKindWins);
    }
    // Violations decide the exit code; games that reached the turn cap don't make the run fail.
    return failed == 0 ? 0 : 1;
}
