/*
 * Lets a test interrupt a posting at a named step by throwing, killing the process or pausing. arm
 * stores the step under the mutex, reached compares a passed step with it, and disarm wakes a
 * paused one; waitForHold tells the test thread that the pause has begun.
 */
#include "core/posting/Faults.h"

#include "platform/db/Error.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>

namespace engine::faults {

namespace {

std::atomic<bool> armed{false};
std::mutex mutex;
QString armedStep;
Action armedAction = Action::Throw;
std::condition_variable changed;
bool holding = false;                       // a step waits at the armed Hold

} // namespace

void arm(const QString& step, Action action)
{
    std::lock_guard lock(mutex);
    armedStep = step;
    armedAction = action;
    holding = false;
    armed = true;
}

void disarm()
{
    std::lock_guard lock(mutex);
    armed = false;
    armedStep.clear();
    changed.notify_all();
}

bool waitForHold(int ms)
{
    std::unique_lock lock(mutex);
    // The flag is tested before sleeping, so a hold reached before this call is seen at once.
    return changed.wait_for(lock, std::chrono::milliseconds(ms), [] { return holding; });
}

void reached(const char* step)
{
    // Relaxed is enough for this quick exit, as the flag and step are read again under the mutex.
    if (!armed.load(std::memory_order_relaxed))
        return;
    Action action;
    {
        std::unique_lock lock(mutex);
        if (!armed || armedStep != QLatin1String(step))
            return;
        action = armedAction;
        if (action == Action::Hold) {
            holding = true;
            changed.notify_all();
            // The wait gives up the mutex while it sleeps; otherwise disarm could not take it.
            changed.wait(lock, [] { return !armed.load(); });
            holding = false;
            return;
        }
    }
    if (action == Action::Kill)
        std::raise(SIGKILL);
    // The step stays armed after the throw, so passing it again fails again until disarm.
    throw db::Error(kInjectedError, QStringLiteral("Onderbroken bij stap ") + QLatin1String(step));
}

} // namespace engine::faults
