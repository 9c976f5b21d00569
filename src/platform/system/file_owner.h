#pragma once
// The owner of a C stream: the stream is closed when its owner goes.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "records/data_file.h"

struct cFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, cFileCloser>;

// Opens a file by its native path with an fopen mode; null when it cannot be opened.
inline FilePtr OpenFile(const char* nativePath, const char* mode) {
    return FilePtr(nativePath ? std::fopen(nativePath, mode) : nullptr);
}

// Opens a file for binary reading by its native path through
// OpenRegularFileRead; null when it cannot be opened or is not a regular file.
inline FilePtr OpenFileRead(const std::string& nativePath) {
    const int fd = OpenRegularFileRead(nativePath);
    if (fd < 0) return nullptr;
    FilePtr file(::fdopen(fd, "rb"));
    if (!file) ::close(fd);
    return file;
}
