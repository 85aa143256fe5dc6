#include "core/posting/Faults.h"

#include "platform/db/Error.h"

#include <atomic>
#include <csignal>
#include <mutex>

namespace engine::faults {

namespace {

std::atomic<bool> armed{false};
std::mutex mutex;
QString armedStep;
Action armedAction = Action::Throw;

} // namespace

void arm(const QString& step, Action action)
{
    std::lock_guard lock(mutex);
    armedStep = step;
    armedAction = action;
    armed = true;
}

void disarm()
{
    std::lock_guard lock(mutex);
    armed = false;
    armedStep.clear();
}

void reached(const char* step)
{
    if (!armed.load(std::memory_order_relaxed))
        return;
    Action action;
    {
        std::lock_guard lock(mutex);
        if (!armed || armedStep != QLatin1String(step))
            return;
        action = armedAction;
    }
    if (action == Action::Kill)
        std::raise(SIGKILL);
    throw db::Error(kInjectedError, QStringLiteral("Onderbroken bij stap ") + QLatin1String(step));
}

} // namespace engine::faults
