// The socket by which a second start on a data folder asks the copy that runs there for its
// window. It lies where only the user can reach it: in the user's runtime folder, or where there
// is none of the user's own, in a folder of the user's own (mode 0700) under the cache
// (SingleCopySocket.cpp); on Windows a named pipe (SingleCopyPipe.cpp).
#pragma once

#include <functional>
#include <string>

// The running copy listens for later starts on Folder for the rest of its run: each one that
// reaches it calls OnKnock. It checks its socket every CheckEveryMs and makes it again when it
// finds it gone or replaced, or when the runtime folder came or went.
void ListenForLaterStarts(const std::string& Folder, std::function<void()> OnKnock);
constexpr int CheckEveryMs = 400;

// Reaches the running copy on Folder and lets go. Returns within KnockForMs whatever happens:
// a copy that cannot be reached in that time is not waited for.
void KnockOnRunningCopy(const std::string& Folder);
// Longer than CheckEveryMs: a socket that was gone is made again in time to be reached.
constexpr int KnockForMs = 500;
