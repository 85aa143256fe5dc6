#pragma once
// The one fault hook of the postings: every posting passes named steps (PostingSession::step),
// and a test arms one step to fail there with a db::Error or to end the process at once with
// SIGKILL (for tests that check what a killed posting leaves behind). Unarmed, a step costs
// one atomic read.
#include <QString>

namespace engine::faults {

enum class Action { Throw, Kill };

// Arms `step` (one step at a time; arming again replaces it).
void arm(const QString& step, Action action = Action::Throw);
void disarm();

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
