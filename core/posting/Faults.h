#pragma once
// The one fault hook of the postings: every posting passes named steps (PostingSession::step),
// and a test arms one step to fail there with a db::Error, to end the process at once with
// SIGKILL (for tests that check what a killed posting leaves behind), or to wait there until
// disarmed (for tests whose sessions must really interleave). Unarmed, a step costs one
// atomic read.
#include <QString>

namespace engine::faults {

enum class Action { Throw, Kill, Hold };

// Arms `step` (one step at a time; arming again replaces it). Disarming lets a held step go on.
void arm(const QString& step, Action action = Action::Throw);
void disarm();
// Until a step armed with Hold is reached (false when `ms` pass first).
bool waitForHold(int ms);

// Called by the sessions at each named step: throws or kills when `step` is armed.
void reached(const char* step);

// Armed for one scope.
class Scoped {
public:
    explicit Scoped(const QString& step, Action action = Action::Throw) { arm(step, action); }
    ~Scoped() { disarm(); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
};

// The number of the error an armed Throw step raises.
constexpr int kInjectedError = 3999;

} // namespace engine::faults
