#pragma once
#include <QString>

// Copies of the program started on one program folder share its working
// cut-file set, the generator's backups and the leftovers of their copies.
// Whatever writes them (a generation, a cut-file set copy, the start-up
// sweep) holds this lock for as long as it works, so that two copies never
// grow one set together or sweep a swap the other is making. The lock is
// the system's lock on a file in the program folder: the system lets it go
// when its holder ends, however it ends, so a dead copy holds nothing.
// Within one program it may be taken again by work that already holds it
// (a generation's own copies).
class WorkingSetLock {
public:
    // Holds nothing.
    WorkingSetLock() = default;
    WorkingSetLock(WorkingSetLock&& other) noexcept;
    WorkingSetLock& operator=(WorkingSetLock&& other) noexcept;
    WorkingSetLock(const WorkingSetLock&) = delete;
    WorkingSetLock& operator=(const WorkingSetLock&) = delete;
    ~WorkingSetLock();

    // Takes the lock of the program folder, or raises error 70 naming the
    // program that holds it, before anything is changed. A folder where the
    // lock's file cannot be made (one this user may not write) is taken
    // without it: nothing this user writes there could be mixed.
    // The description names the holder as the port's refusal does:
    // "another program: wirebench (process 812)".
    static WorkingSetLock take();

    void release();

private:
    QString folder_;   // empty: holds nothing
};
