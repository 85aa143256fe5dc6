#pragma once
// Two workstations doing one thing at one moment, round after round, and what the dossier holds
// after each round. Each workstation is a process of its own that opens its own connection, stands
// ready at a common gate and is let go together with the other; the test process only prepares
// the round and counts.
//
//   testsupport::RaceRule rule{"journal code once",
//       [&](int round) { ... },                                   // in the test, before the round
//       [&](int station, int round, testsupport::Gate& atOnce) {  // in each workstation
//           db::Connection own = core::OpenDossier();
//           atOnce();                                             // both go from here together
//           return save(own, ...) ? testsupport::kStored : testsupport::kRefused;
//       },
//       [&](int round, int first, int second) -> std::string {    // in the test, after the round
//           return count(round) == 1 ? "" : "stored twice";
//       }};
//   EXPECT_EQ(testsupport::race(rule), 20);
#include "tests/support/Workstation.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

// What a racing workstation ends with: the rule's work accepted, or refused with the rule's own
// message. Anything else (3 when it threw) is a fault the round reports.
inline constexpr int kStored = 0;
inline constexpr int kRefused = 1;

// The moment both workstations of a round wait for, called by the work once it stands ready.
class Gate {
public:
    explicit Gate(Workstation::Side& side) : side_(side) {}
    void operator()()
    {
        if (passed_)
            return;
        passed_ = true;
        side_.tell(1);
        side_.waitForGo();
    }

private:
    Workstation::Side& side_;
    bool passed_ = false;
};

struct RaceRule {
    std::string name;
    std::function<void(int round)> prepare;
    std::function<int(int station, int round, Gate& atOnce)> work;
    // Empty when the rule held after the round; else what broke, in words.
    std::function<std::string(int round, int first, int second)> broken;
};

// Runs the rounds and returns how many held; each round that broke is a test failure naming it.
// Prepare runs in the test process with no lock held, so a fork copies none.
inline int race(const RaceRule& rule, int rounds = 20)
{
    // A workstation that ended before its gate has closed its pipe: the word to go must not kill
    // the test.
    struct NoPipeSignal {
        void (*was)(int) = std::signal(SIGPIPE, SIG_IGN);
        ~NoPipeSignal() { std::signal(SIGPIPE, was); }
    } noPipeSignal;
    int held = 0;
    for (int round = 0; round < rounds; ++round) {
        if (rule.prepare)
            rule.prepare(round);
        auto station = [&](int n) {
            return [&rule, n, round](Workstation::Side& side) {
                Gate gate(side);
                const int code = rule.work(n, round, gate);
                gate();   // work that ended before its gate still lets the other go
                return code;
            };
        };
        Workstation one(station(0)), two(station(1));
        one.go();
        two.go();
        const int readyOne = one.heard(), readyTwo = two.heard();
        one.go();
        two.go();
        const int first = one.result(), second = two.result();
        std::string why;
        if (readyOne != 1 || readyTwo != 1)
            why = "a workstation never stood ready";
        else if ((first != kStored && first != kRefused) || (second != kStored && second != kRefused))
            why = "a workstation ended with " + std::to_string(first) + " / " + std::to_string(second);
        else
            why = rule.broken(round, first, second);
        if (why.empty())
            ++held;
        else
            ADD_FAILURE() << rule.name << ", round " << round << ": " << why;
    }
    return held;
}

// The usual verdict: exactly one of the two was stored and the other refused.
inline std::string oneStoredOneRefused(int first, int second)
{
    if ((first == kStored) != (second == kStored))
        return {};
    return first == kStored ? "both were stored" : "both were refused";
}

} // namespace testsupport
