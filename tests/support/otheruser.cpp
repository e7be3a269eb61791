/*
 * As root, finds a non-root "nobody" account and runs a callback in a forked child that has
 * dropped to it. The child's exit status carries its test failures back to the parent.
 */
#include "tests/support/otheruser.h"
#include <cstdio>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

bool otherUserAvailable(OtherUser* user) {
    if (::geteuid() != 0) return false;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) return false;
    *user = {nobody->pw_uid, nobody->pw_gid};
    return true;
}

void runAsOtherUser(const OtherUser& user, const std::function<void()>& tryIt) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Groups, then gid, then uid, because after setuid these could no longer be changed; exit
        // code 2 marks a failed drop.
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) ::_exit(2);
        tryIt();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "what the other user tried failed";
}
