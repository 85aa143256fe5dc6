#pragma once
// Two workstations in a test: one in a process of its own, and the wait until the other one
// stands waiting for a lock.
#include "platform/db/Connection.h"

#include <QThread>
#include <cstdio>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// A workstation in a process of its own, started before any lock is held (a fork must not copy
// one): it runs `work` once told to go and ends with its result, 3 when it threw. Work given
// the workstation's side can tell the test a number and wait for the next word.
class Workstation {
public:
    // What the work sees of the test.
    class Side {
    public:
        void tell(int n) { (void)!write(back_, &n, sizeof n); }
        bool waitForGo()
        {
            char go = 0;
            return read(ready_, &go, 1) == 1;
        }

    private:
        friend class Workstation;
        int ready_ = -1, back_ = -1;
    };

    explicit Workstation(const std::function<int()>& work) : Workstation([work](Side&) { return work(); }) {}
    explicit Workstation(const std::function<int(Side&)>& work)
    {
        if (pipe(ready_) != 0 || pipe(back_) != 0)
            return;
        pid_ = fork();
        // Each side keeps only its own ends: a side that ends closes the pipes for the other.
        if (pid_ != 0) {
            close(ready_[0]);
            close(back_[1]);
            ready_[0] = back_[1] = -1;
            return;
        }
        close(ready_[1]);
        close(back_[0]);
        Side side;
        side.ready_ = ready_[0];
        side.back_ = back_[1];
        int code = 3;
        if (side.waitForGo()) {
            try {
                code = work(side);
            } catch (const std::exception& e) {
                fprintf(stderr, "%s\n", e.what());
            }
        }
        _exit(code);
    }
    // One left waiting (its test stopped early) reads the closed pipe and ends.
    ~Workstation() { result(); }
    bool go() { return pid_ > 0 && write(ready_[1], "x", 1) == 1; }
    // The next number the work tells; -1 when it ended first.
    int heard()
    {
        int n = -1;
        return pid_ > 0 && read(back_[0], &n, sizeof n) == sizeof n ? n : -1;
    }
    // How it ended; -1 when it could not start or did not end by itself (killedBy() then
    // names the signal that ended it).
    int result()
    {
        if (pid_ <= 0)
            return ended_;
        close(ready_[1]);
        close(back_[0]);
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_) {
            ended_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        }
        pid_ = -1;
        return ended_;
    }
    int killedBy()
    {
        result();
        return signal_;
    }

private:
    int ready_[2] = {-1, -1};
    int back_[2] = {-1, -1};
    pid_t pid_ = -1;
    int ended_ = -1;
    int signal_ = 0;
};

// Until `sessions` sessions of the dossier wait for a lock (the server), or a while (the file,
// whose waiting writer cannot be seen from outside).
inline void untilASessionWaits(db::Connection& c, int sessions = 1)
{
    if (!c.dialect().isServer()) {
        QThread::msleep(700);
        return;
    }
    for (int i = 0; i < 400; ++i) {
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                                    "wait_event_type = 'Lock'"))
                .toLong()
            >= sessions)
            return;
        QThread::msleep(25);
    }
    ADD_FAILURE() << "fewer than " << sessions << " sessions waited for a lock";
}

} // namespace testsupport
