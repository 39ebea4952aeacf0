// Faults for the file-safety tests: a file-size limit that stands in for a
// full disk, an action run just before a given key is read (a file that
// vanishes while a question waits), and a body run as an unprivileged user
// (the tests run as root, for whom a read-only directory is no obstacle).
#pragma once
#include <functional>
#include <string>

// While it lives, no file can grow beyond the given size: a write past it
// fails as on a full disk (SIGXFSZ is ignored meanwhile).
struct FileSizeLimit {
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};

// After HeadlessStart: runs the action when the key of the script with the
// given number (from 0) is about to be read. Undone by the next HeadlessStart.
void BeforeKey(int number, std::function<void()> action);

// Runs the body as the user "nobody" in a child process (in this process when
// it does not run as root) and gives back what the body gave: "" for success,
// else a description of what went wrong. "skip: ..." when no unprivileged
// user can be had.
std::string AsUnprivilegedUser(const std::function<std::string()>& body);
