#pragma once
#include "platform/processpriority.h"
#include <QList>

// The step loops' priority without touching the test process's own: refuses
// a value below both the current one and the lowest permitted, as the kernel
// does, and keeps every value asked for. By default an ordinary user without
// a nice limit: nothing can be raised.
class FakePriority : public ProcessPriority {
public:
    int nice = 0;
    int lowestPermitted = 20;
    bool refuseAll = false;   // a system that forbids the call whatever the limits say
    QList<int> asked;

    int niceValue() override { return nice; }
    bool setNiceValue(int value) override {
        asked.append(value);
        if (refuseAll || (value < nice && value < lowestPermitted)) return false;
        nice = value;
        return true;
    }
    int lowestPermittedNice() override { return lowestPermitted; }
};
