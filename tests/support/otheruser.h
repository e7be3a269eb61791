#pragma once
#include <functional>
#include <sys/types.h>

// A second user for the tests that need one: root's tests drop to `nobody`
// in a child process, whose failed expectations fail the test.
struct OtherUser {
    uid_t uid = 0;
    gid_t gid = 0;
};

// `nobody`, when this process is root and may become it; else none.
bool otherUserAvailable(OtherUser* user);

// Runs `tryIt` in a child process as `user`, with no supplementary groups.
void runAsOtherUser(const OtherUser& user, const std::function<void()>& tryIt);
