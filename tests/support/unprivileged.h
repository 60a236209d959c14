#pragma once

// Permission checks that run wherever the tests run. A process of root's passes every
// permission check, and CI runs as root; so the part of a test that meets a permission runs in
// a child process that, where this one is root, has become a user without privileges first.

#include <QString>

#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

// The user that runUnprivileged's child runs as: this process's own, or nobody (65534) where
// this process runs as root.
uid_t unprivilegedUser();

// A user that is neither unprivilegedUser() nor root, to own a file "of another user".
uid_t anotherUser();

// Gives `path`, and all it holds when it is a folder, to unprivilegedUser(), so that the child
// can reach it; its folders above must let that user through (the temporary folder does). Only
// root gives anything away; anyone else owns what they made. False when a part was not given.
[[nodiscard]] bool giveToUnprivilegedUser(const QString &path);

// Runs `body` in a forked child process that runs as unprivilegedUser() and so obeys the
// files' permission bits as any user's process does. Every failed assertion inside `body` fails
// the running test, at its own line; so does a child that does not end normally within a
// minute. Returns why `body` could not run here, for the caller to skip with
// (`GTEST_SKIP() << *why`): this machine does not let root become another user, or `body`
// skipped itself. Nothing when it ran.
[[nodiscard]] std::optional<std::string> runUnprivileged(const std::function<void()> &body);

// Runs `body` as runUnprivileged does, reported the same way, but as this process's own user:
// for a part of a test that changes the whole process (a resource limit, a signal's handling)
// and needs no change of user. Returns why `body` skipped itself, when it did.
[[nodiscard]] std::optional<std::string> runInChildProcess(const std::function<void()> &body);
