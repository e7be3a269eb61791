#pragma once
#include "platform/processpriority.h"
#include <QList>
#include <map>

// The step loops' priority without touching the test process's own: refuses
// a value below both the current one and the lowest permitted, as the kernel
// does, and keeps every value asked for. By default an ordinary user without
// a nice limit: nothing can be raised. Other threads exist only as a test
// starts them; each begins at the asking thread's value, as a real one does.
class FakePriority : public ProcessPriority {
public:
    int nice = 0;
    int lowestPermitted = 20;
    bool refuseAll = false;   // a system that forbids the call whatever the limits say
    QList<int> asked;
    std::map<int, int> threads;   // thread id -> nice value

    int niceValue() override { return nice; }
    bool setNiceValue(int value) override {
        asked.append(value);
        return set(nice, value);
    }
    int lowestPermittedNice() override { return lowestPermitted; }
    std::vector<ThreadNice> otherThreads() override {
        std::vector<ThreadNice> out;
        for (const auto& [id, value] : threads) out.push_back({id, value});
        return out;
    }
    bool setThreadNiceValue(int thread, int value) override {
        const auto it = threads.find(thread);
        return it != threads.end() && set(it->second, value);
    }

    // A thread begun now, as Qt begins a pooled helper thread; its id.
    int startThread() {
        const int id = 1000 + static_cast<int>(threads.size());
        threads[id] = nice;
        return id;
    }

private:
    bool set(int& current, int value) const {
        if (refuseAll || (value < current && value < lowestPermitted)) return false;
        current = value;
        return true;
    }
};
