// Seeded, randomized lifecycle stress of the engine: random hierarchies whose components make
// random engine calls from inside every kind of callback, with the world checked after every frame
// (see StressWorld.h for what is done and CallbackJournal.h for the lifecycle rules).
//
// CI runs a bounded set of seeds. Environment:
//   WINGSHOT_STRESS_SEEDS=5000     run seeds 1..5000 (default 50)
//   WINGSHOT_STRESS_SEED=1234      replay only seed 1234
//   WINGSHOT_STRESS_FRAMES=300     frames per seed (default 120)
//   WINGSHOT_STRESS_AVOID=a,b      switch off known-bad operation mixes by name ("all" for every
//                                  one), so other seeds run on while one is being mended; the
//                                  names are those of Hazards (StressWorld.cpp), e.g.
//                                  revive-in-ondestroy,copy-into-own-subtree
//   WINGSHOT_STRESS_TRACE=1        print every operation of the run to stderr
// A long run is one command:
//   WINGSHOT_STRESS_SEEDS=5000 build/tests/engine/engine_stress_tests
// A failing seed prints itself and its last operations; a crash prints the same from its signal
// handler (or, under AddressSanitizer, after its report; under the sanitizers each seed is also
// named as it starts, since an UndefinedBehaviorSanitizer report ends the process at once).

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/stress/StressWorld.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define WINGSHOT_STRESS_SANITIZED 1
#endif

namespace stresstest {
namespace {

StressWorld* running = nullptr;

void ReportCrash() {
    if (running == nullptr) {
        return;
    }
    const std::string report =
        "\nstress: seed " + std::to_string(running->Seed()) +
        " crashed; replay with WINGSHOT_STRESS_SEED=" + std::to_string(running->Seed()) +
        "\nlast operations:\n" + running->Recent();
    (void)!write(2, report.data(), report.size());
}

#ifndef WINGSHOT_STRESS_SANITIZED
void OnFatalSignal(int signal) {
    ReportCrash();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

// Installs the crash report once; an alternate stack lets it run after a stack overflow.
void InstallCrashReport() {
#ifdef WINGSHOT_STRESS_SANITIZED
    __sanitizer_set_death_callback(ReportCrash);
#else
    static std::vector<char> altStack(1 << 16);
    stack_t ss{};
    ss.ss_sp = altStack.data();
    ss.ss_size = altStack.size();
    sigaltstack(&ss, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_ONSTACK;
    for (int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL}) {
        sigaction(signal, &action, nullptr);
    }
#endif
}

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

TEST(LifecycleStress, RandomOperationsFromEveryCallbackKeepTheWorldConsistent) {
    InstallCrashReport();
    StressWorld::Options base;
    base.frames = EnvInt("WINGSHOT_STRESS_FRAMES", 120);
    base.trace = EnvInt("WINGSHOT_STRESS_TRACE", 0) != 0;
    if (const char* avoid = std::getenv("WINGSHOT_STRESS_AVOID")) {
        std::string error;
        ASSERT_TRUE(base.hazards.Avoid(avoid, error)) << error;
    }
    std::vector<unsigned> seeds;
    if (const int one = EnvInt("WINGSHOT_STRESS_SEED", 0); one > 0) {
        seeds.push_back(static_cast<unsigned>(one));
    } else {
        const int count = EnvInt("WINGSHOT_STRESS_SEEDS", 50);
        for (int s = 1; s <= count; ++s) {
            seeds.push_back(static_cast<unsigned>(s));
        }
    }

    std::vector<unsigned> failed;
    for (unsigned seed : seeds) {
        StressWorld::Options options = base;
        options.seed = seed;
        StressWorld world(options);
        running = &world;
#ifdef WINGSHOT_STRESS_SANITIZED
        // UndefinedBehaviorSanitizer ends the process without the death callback, so the seed
        // under way is named up front (replay it with WINGSHOT_STRESS_TRACE=1 for its operations).
        std::fprintf(stderr, "stress: seed %u\n", seed);
#endif
        const std::vector<std::string> failures = world.Run();
        running = nullptr;
        if (failures.empty()) {
            continue;
        }
        failed.push_back(seed);
        std::string shown;
        for (std::size_t i = 0; i < failures.size() && i < 6; ++i) {
            shown += "    " + failures[i] + "\n";
        }
        ADD_FAILURE() << "seed " << seed << " (replay with WINGSHOT_STRESS_SEED=" << seed
                      << "): " << failures.size() << " problems, first:\n"
                      << shown << "  last operations:\n"
                      << world.Recent();
    }
    if (!failed.empty()) {
        std::string list;
        for (unsigned seed : failed) {
            list += " " + std::to_string(seed);
        }
        ADD_FAILURE() << failed.size() << " of " << seeds.size() << " seeds failed:" << list;
    }
}

}  // namespace
}  // namespace stresstest
