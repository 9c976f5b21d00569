/*
 * Reads and writes whole files through POSIX calls: a reader opens only regular files and either
 * reads all bytes under a size cap or just the first and last four, and a writer goes through a
 * temporary file that is synced and then renamed over the target. The data-file layer sits on
 * these: a reader takes the whole file and checks its leading version word, and a writer's
 * buffered bytes reach disk only in CloseDataFile. A test hook can fail any write step and split
 * writes into chunks.
 */
#include "records/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "records/services.h"
#include "records/utility.h"
#include "records/version.h"

int OpenRegularFileRead(const std::string& nativePath) {
    // Without O_NONBLOCK a FIFO's open waits for a writer; the kind is then
    // read from the open file itself.
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(nativePath.c_str(), flags | O_NONBLOCK);
    // A file that another process holds a lease on (a file server's) refuses
    // that open while the lease is broken. Leases are on regular files only,
    // so the open is made again and waits for the break, as any reader's does.
    if (fd < 0 && errno == EWOULDBLOCK) {
        do fd = ::open(nativePath.c_str(), flags);
        while (fd < 0 && errno == EINTR);
    }
    // errno is left as the open set it.
    if (fd < 0) return -1;
    struct stat st{};
    // A failed fstat keeps its errno, a directory gives EISDIR, and anything else that is not a
    // regular file (a FIFO, a device) gives EINVAL.
    int err = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : S_ISREG(st.st_mode) ? 0 : EINVAL;
    // Cleared again for the reads: O_NONBLOCK is the only status flag the open set.
    if (!err && ::fcntl(fd, F_SETFL, 0) != 0) err = errno;
    if (!err) return fd;
    ::close(fd);
    // Set after the close so the caller sees the kind error, not whatever close left.
    errno = err;
    return -1;
}

bool ReadFileBytes(const std::string& nativePath, std::vector<uint8_t>& out, size_t maxSize) {
    out.clear();
    int fd = OpenRegularFileRead(nativePath);
    if (fd < 0) return false;
    struct stat st{};
    // The size is only a hint for the reservation; the cap is enforced by the read loop, since the
    // file can grow while it is read.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(std::min(static_cast<size_t>(st.st_size), maxSize));
    uint8_t buf[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        // The whole chunk is judged at once: with maxSize 100, a first read of 150 bytes fails
        // before any byte is kept.
        if (out.size() + static_cast<size_t>(n) > maxSize) {
            ok = false;
            break;
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    // A failed read never leaves a partial buffer.
    if (!ok) out.clear();
    return ok;
}

namespace {

FILESTEPHOOK g_FileStepHook = nullptr;
size_t g_nFileStepChunk = 0;

// Whether the test hook lets step nStep go ahead (always without a hook).
bool StepAllowed(int nStep, size_t nDone) {
    // EIO makes a hooked failure read like a disk error in the errno-based report of
    // CloseDataFile.
    if (g_FileStepHook && !g_FileStepHook(nStep, nDone)) {
        errno = EIO;
        return false;
    }
    return true;
}

}  // namespace

// An nChunk of 0 leaves writes unsplit.
void SetFileStepHook(FILESTEPHOOK hook, size_t nChunk) {
    g_FileStepHook = hook;
    g_nFileStepChunk = nChunk;
}

bool ReadFileEnds(const std::string& nativePath, uint8_t head[4], uint8_t tail[4], uint64_t& size) {
    std::memset(head, 0, 4);
    std::memset(tail, 0, 4);
    size = 0;
    int fd = OpenRegularFileRead(nativePath);
    if (fd < 0) return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && st.st_size >= 0;
    if (ok) size = static_cast<uint64_t>(st.st_size);
    const auto readAt = [&](uint8_t* to, uint64_t at) {
        return ::pread(fd, to, 4, static_cast<off_t>(at)) == 4;
    };
    // A file under 4 bytes still succeeds with head and tail left zero; a 10-byte file reads bytes
    // 0 to 3 and 6 to 9.
    if (ok && size >= 4) ok = readAt(head, 0) && readAt(tail, size - 4);
    ::close(fd);
    return ok;
}

std::vector<std::string> RemoveTemporaryLeftovers(const std::string& nativeFolder) {
    namespace fs = std::filesystem;
    constexpr std::string_view suffix = ".tmp~";
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(nativeFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        // The name must be longer than the suffix, so a file called just ".tmp~" is kept; a failed
        // kind test counts as not regular.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            it->is_regular_file(kind))
            found.push_back(it->path());
    }
    std::vector<std::string> removed;
    // Removal waits until the walk ends so the iterator never sees its directories change; failed
    // removals are left out of the result.
    for (const fs::path& p : found) {
        std::error_code gone;
        if (fs::remove(p, gone)) removed.push_back(p.string());
    }
    return removed;
}

bool WriteFileAtomic(const std::string& nativePath, std::span<const uint8_t> bytes) {
    const std::string tmp = nativePath + ".tmp~";
    if (!StepAllowed(FILESTEP_OPEN, 0)) return false;
    // O_TRUNC discards a leftover from an earlier failed write to the same path.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        size_t len = bytes.size() - done;
        if (g_FileStepHook && g_nFileStepChunk) len = std::min(len, g_nFileStepChunk);
        if (!StepAllowed(FILESTEP_WRITE, done)) {
            ok = false;
            break;
        }
        // A short write is continued from done on the next pass.
        ssize_t n = ::write(fd, bytes.data() + done, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The sync comes before the rename so the data is on storage before it appears under the
    // target's name.
    if (ok && (!StepAllowed(FILESTEP_SYNC, done) || ::fsync(fd) != 0)) ok = false;
    if (ok && !StepAllowed(FILESTEP_CLOSE, done)) ok = false;
    // The descriptor is closed even after a failure, and a failing close fails the write.
    if (::close(fd) != 0) ok = false;
    // Until this rename succeeds the target keeps its old contents.
    if (ok && (!StepAllowed(FILESTEP_RENAME, done) || std::rename(tmp.c_str(), nativePath.c_str()) != 0)) ok = false;
    if (!ok) {
        const int err = errno;  // the report names the step's error, not the removal's
        std::remove(tmp.c_str());
        errno = err;
    }
    return ok;
}

std::unique_ptr<cDataReader> OpenDataFileRead(const char* name) {
    std::string path = (name && *name) ? name : "err";
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(RecNativePath(path, false), bytes)) return nullptr;
    // Fewer than 4 bytes cannot hold the version word.
    if (bytes.size() < 4) return nullptr;
    auto file = std::make_unique<cDataReader>(std::move(bytes));
    nReadVersion = file->ReadU32();
    // A newer version sets bVersionTooNew, which GetLoadErrorMes reads; equal or older versions
    // are accepted.
    if (nReadVersion > nDataVersion) {
        bVersionTooNew = 1;
        return nullptr;
    }
    bVersionTooNew = 0;
    return file;
}

std::unique_ptr<cDataFileWriter> OpenDataFileWrite(const char* name) {
    std::string path = name ? name : "";
    // A null or empty name returns null without touching the disk.
    if (path.empty()) return nullptr;
    auto file = std::make_unique<cDataFileWriter>(RecNativePath(path, true));
    file->WriteU32(nDataVersion);
    return file;
}

void CloseDataFile(std::unique_ptr<cDataReader>& file) { file.reset(); }

// Returns 1 on success and 0 on failure or a null writer; the writer is freed either way, so a
// failed write's bytes are lost.
int CloseDataFile(std::unique_ptr<cDataFileWriter>& file) {
    if (!file) return 0;
    bool ok = WriteFileAtomic(file->Path(), file->Bytes());
    if (!ok) {
        std::string line;
        FormatString(line, "%s could not be written (%s)", file->Path().c_str(), std::strerror(errno));
        RecWriteReport(line);
    }
    file.reset();
    return ok ? 1 : 0;
}

std::string GetLoadErrorMes(const std::string& name) {
    std::string text;
    // Chooses the message by the flag the last OpenDataFileRead left, adding the version reason
    // when the file was too new.
    if (bVersionTooNew)
        FormatString(text, "%s の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。",
                     name.c_str());
    else
        FormatString(text, "%s の読み込みに失敗しました！", name.c_str());
    return text;
}
