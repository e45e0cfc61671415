// SPDX-License-Identifier: MIT
// Inside the printing support only: whether a folder is this user's alone.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

// Whether the path names a folder that this user owns and nobody else may enter.
inline bool IsPrivateFolder(const char *path) {
    struct stat folder{};
    return path != nullptr && path[0] != '\0' && ::stat(path, &folder) == 0 &&
           S_ISDIR(folder.st_mode) && folder.st_uid == ::geteuid() && (folder.st_mode & 0077) == 0;
}
